// Lets a screen fill the window below the frame exactly: its height is the
// window's less whatever stands above it, kept up to date as either changes.
import type { RefObject } from 'preact';
import { useLayoutEffect } from 'preact/hooks';

export function useFillWindow(ref: RefObject<HTMLElement | null>): void {
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return undefined;
    const fit = () => {
      const top = element.getBoundingClientRect().top + window.scrollY;
      element.style.setProperty('--fill-height', `${Math.max(0, window.innerHeight - top)}px`);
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
