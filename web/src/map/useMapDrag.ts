// Dragging the map with the mouse: a press becomes a drag once the pointer has
// travelled 6 pixels; from then on the scroll follows the pointer, the port
// buttons ignore it, and the click the release produces is swallowed so that a
// drag ending over a port does not choose it. Touch and pen scroll natively.
//
// The drag lives in refs and a class on the element, not in component state,
// so moving the map never re-renders the overlay; scroll writes are batched to
// one per frame and nothing reads layout while dragging.
import type { RefObject } from 'preact';
import { useEffect } from 'preact/hooks';
import { cssZoomOf } from '../platform/zoom';

/** Straight-line pointer travel, in pixels, that turns a press into a drag. */
export const DRAG_THRESHOLD = 6;

export function useMapDrag(root: RefObject<HTMLElement | null>, area: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const element = root.current;
    const scroller = area.current;
    if (!element || !scroller) return undefined;

    let pressed = false;
    let dragging = false;
    let swallowClick = false;
    let startX = 0;
    let startY = 0;
    let startLeft = 0;
    let startTop = 0;
    let targetLeft = 0;
    let targetTop = 0;
    let zoom = 1;
    let frame = 0;

    const applyScroll = () => {
      frame = 0;
      scroller.scrollLeft = targetLeft;
      scroller.scrollTop = targetTop;
    };

    const onMove = (event: PointerEvent) => {
      if (!pressed) return;
      // The pointer travels in screen pixels, the scroll in the zoomed page's.
      const dx = (event.clientX - startX) / zoom;
      const dy = (event.clientY - startY) / zoom;
      if (!dragging) {
        if (Math.hypot(dx, dy) * zoom < DRAG_THRESHOLD) return;
        dragging = true;
        element.classList.add('dragging');
        window.getSelection()?.removeAllRanges();
      }
      targetLeft = startLeft - dx;
      targetTop = startTop - dy;
      if (!frame) frame = window.requestAnimationFrame(applyScroll);
    };

    const onUp = () => {
      if (!pressed) return;
      pressed = false;
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
      window.removeEventListener('pointercancel', onUp);
      if (!dragging) return;
      dragging = false;
      element.classList.remove('dragging');
      if (frame) {
        window.cancelAnimationFrame(frame);
        applyScroll();
      }
      // The click that follows this release (same task) is swallowed; a release
      // outside the map produces none, so the flag must not outlive the task.
      swallowClick = true;
      window.setTimeout(() => {
        swallowClick = false;
      }, 0);
    };

    const onDown = (event: PointerEvent) => {
      if (event.pointerType !== 'mouse' || event.button !== 0) return;
      // The zoom buttons are pressed, never dragged.
      if ((event.target as Element | null)?.closest?.('.map-zoom')) return;
      pressed = true;
      dragging = false;
      startX = event.clientX;
      startY = event.clientY;
      startLeft = scroller.scrollLeft;
      startTop = scroller.scrollTop;
      zoom = cssZoomOf(scroller);
      window.addEventListener('pointermove', onMove);
      window.addEventListener('pointerup', onUp);
      window.addEventListener('pointercancel', onUp);
    };

    const onClick = (event: MouseEvent) => {
      if (!swallowClick) return;
      swallowClick = false;
      event.preventDefault();
      event.stopPropagation();
    };

    // Text must not start a selection under a press that may become a drag.
    const onSelectStart = (event: Event) => {
      if (pressed) event.preventDefault();
    };

    element.addEventListener('pointerdown', onDown);
    element.addEventListener('click', onClick, true);
    element.addEventListener('selectstart', onSelectStart);
    return () => {
      element.removeEventListener('pointerdown', onDown);
      element.removeEventListener('click', onClick, true);
      element.removeEventListener('selectstart', onSelectStart);
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
      window.removeEventListener('pointercancel', onUp);
      if (frame) window.cancelAnimationFrame(frame);
    };
  }, [root, area]);
}
