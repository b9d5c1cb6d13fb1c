// Follows a moving point: when it nears the edge of the scrolled map it is
// brought back to the middle, smoothly. A point the player dragged out of
// sight is left alone.
import { cssZoomOf } from '../../platform/zoom';

function scrollerOf(element: Element): HTMLElement | null {
  for (let at = element.parentElement; at; at = at.parentElement) {
    const { overflowX, overflowY } = getComputedStyle(at);
    if (/(auto|scroll)/.test(overflowX + overflowY)) return at;
  }
  return null;
}

function calm(): boolean {
  return window.matchMedia('(prefers-reduced-motion: reduce)').matches;
}

/** `x`, `y` in percent of the map, found through the layer the marker stands in. */
export function followPoint(marker: HTMLElement, x: number, y: number): void {
  const layer = marker.parentElement;
  const area = scrollerOf(marker);
  if (!layer || !area) return;
  const box = layer.getBoundingClientRect();
  const view = area.getBoundingClientRect();
  // Client rectangles are in screen pixels; the scroll is in the zoomed page's.
  const zoom = cssZoomOf(area);
  const left = (box.left + (box.width * x) / 100 - view.left) / zoom;
  const top = (box.top + (box.height * y) / 100 - view.top) / zoom;
  const w = area.clientWidth;
  const h = area.clientHeight;
  if (left < 0 || left > w || top < 0 || top > h) return;
  const inBand = left < 0.14 * w || left > 0.86 * w || top < 0.18 * h || top > 0.8 * h;
  if (!inBand) return;
  area.scrollTo({ left: area.scrollLeft + left - w / 2, top: area.scrollTop + top - h / 2, behavior: calm() ? 'auto' : 'smooth' });
}
