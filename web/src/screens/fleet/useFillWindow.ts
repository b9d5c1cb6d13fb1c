// Lets a screen fill the window below the frame exactly: its height is the
// window's less whatever stands above it, kept up to date as either changes.
import type { RefObject } from 'preact';
import { useLayoutEffect } from 'preact/hooks';
import { cssZoomOf } from '../../platform/zoom';

export function useFillWindow(ref: RefObject<HTMLElement | null>): void {
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return undefined;
    const fit = () => {
      // In screen pixels, then in the zoomed page's own.
      const top = element.getBoundingClientRect().top + window.scrollY;
      const fill = (window.innerHeight - top) / cssZoomOf(element);
      element.style.setProperty('--fill-height', `${Math.max(0, fill)}px`);
    };
    fit();
    const watcher = new ResizeObserver(fit);
    watcher.observe(document.body);
    window.addEventListener('resize', fit);
    return () => {
      watcher.disconnect();
      window.removeEventListener('resize', fit);
    };
  }, [ref]);
}
