// Publishes the status bar's height on the frame as --bar-height, so what sits
// below the bar (the map's corner dialog) clears it when it wraps onto a second
// row in a narrower window or around a long ship name.
import type { RefObject } from 'preact';
import { useLayoutEffect } from 'preact/hooks';

export function useBarHeight(frame: RefObject<HTMLElement | null>): void {
  useLayoutEffect(() => {
    const root = frame.current;
    const bar = root?.querySelector<HTMLElement>('.status-bar');
    if (!root || !bar) return undefined;
    const publish = () => root.style.setProperty('--bar-height', `${bar.offsetHeight}px`);
    publish();
    const watcher = new ResizeObserver(publish);
    watcher.observe(bar);
    return () => watcher.disconnect();
  }, [frame]);
}
