// The world map shared by the home-base chooser and the map screen: the
// painted chart with an overlay laid over it in map drawing units, scrolled by
// dragging with the mouse and zoomed by the two buttons. From the keyboard,
// wherever the focus is on the map (the chart itself or a port on it), the
// arrow keys move it (Shift: further) and + and − zoom.
//
// Overlay content is drawn by the caller. An element of the overlay marks
// the point to keep in view with `data-focus-x` / `data-focus-y` (percent of
// the picture's width and height); `focusKey` changes make the view re-centre.
// Callers read the marker scale with `useMarkerScale()`.
import { createContext } from 'preact';
import type { ComponentChildren } from 'preact';
import { useContext, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { ZoomButtons } from './ZoomButtons';
import { useMapDrag } from './useMapDrag';
import './map.css';

export const MAP_WIDTH = 1000;
export const MAP_HEIGHT = 671;

/** Map drawing units for a point given in percent of the picture. */
export function toDrawing(x: number, y: number): { x: number; y: number } {
  return { x: (MAP_WIDTH * x) / 100, y: (MAP_HEIGHT * y) / 100 };
}

/** Width of the map picture in pixels at each zoom level. */
export const ZOOM_WIDTHS = [1100, 1500, 2000, 2600] as const;
const START_ZOOM = 1;
/** The picture's own proportions, 2528 by 1696. */
const ASPECT = 1696 / 2528;

const MarkerScaleContext = createContext(1);

/** The box's marker scale k = 1200 / box width, for markers that keep their size on screen. */
export function useMarkerScale(): number {
  return useContext(MarkerScaleContext);
}

export interface MapViewportProps {
  /** Any text; the view re-centres on the focus mark whenever it changes. */
  readonly focusKey: string;
  /** HTML overlay (port buttons and the like), positioned in percent over the picture. */
  readonly children?: ComponentChildren;
}

/** How far one arrow key moves the chart, in pixels; with Shift, three times as far. */
export const PAN_STEP = 120;

/** Scrolls `area` so that the overlay's focus mark (or the map's centre) sits in its middle. */
function centreOnFocus(area: HTMLElement, box: HTMLElement): void {
  const mark = box.querySelector<HTMLElement>('[data-focus-x][data-focus-y]');
  const x = Number(mark?.dataset['focusX'] ?? 50);
  const y = Number(mark?.dataset['focusY'] ?? 50);
  const px = Number.isFinite(x) ? x : 50;
  const py = Number.isFinite(y) ? y : 50;
  area.scrollLeft = box.offsetLeft + (box.offsetWidth * px) / 100 - area.clientWidth / 2;
  area.scrollTop = box.offsetTop + (box.offsetHeight * py) / 100 - area.clientHeight / 2;
}

export function MapViewport({ focusKey, children }: MapViewportProps) {
  const [zoom, setZoom] = useState(START_ZOOM);
  const root = useRef<HTMLDivElement>(null);
  const area = useRef<HTMLDivElement>(null);
  const box = useRef<HTMLDivElement>(null);
  useMapDrag(root, area);

  useLayoutEffect(() => {
    if (area.current && box.current) centreOnFocus(area.current, box.current);
  }, [focusKey, zoom]);

  const width = ZOOM_WIDTHS[zoom] ?? ZOOM_WIDTHS[START_ZOOM];
  const max = ZOOM_WIDTHS.length - 1;
  const onKeyDown = (event: KeyboardEvent) => {
    const scroller = area.current;
    if (!scroller || event.ctrlKey || event.metaKey || event.altKey) return;
    const step = event.shiftKey ? 3 * PAN_STEP : PAN_STEP;
    const pans: Record<string, [number, number]> = {
      ArrowLeft: [-step, 0],
      ArrowRight: [step, 0],
      ArrowUp: [0, -step],
      ArrowDown: [0, step],
    };
    const pan = pans[event.key];
    let next = zoom;
    if (event.key === '+' || event.key === '=') next = Math.min(max, zoom + 1);
    else if (event.key === '-' || event.key === '_') next = Math.max(0, zoom - 1);
    else if (!pan) return;
    event.preventDefault();
    if (pan) scroller.scrollBy({ left: pan[0], top: pan[1] });
    else if (next !== zoom) setZoom(next);
  };
  return (
    <div class="map-viewport" ref={root} onKeyDown={onKeyDown}>
      <div
        class="map-scroll"
        ref={area}
        tabIndex={0}
        role="region"
        aria-label="The chart: arrow keys move it, + and − zoom, Tab reaches the ports"
      >
        <div class="map-strip">
          <div class="map-box" ref={box} style={{ width: `${width}px`, height: `${Math.round(width * ASPECT)}px` }}>
            <img
              class="map-picture"
              src="/assets/world.jpg"
              alt="Hand-painted parchment map of the known world: an inner sea ringed by sixteen harbour towns"
              draggable={false}
            />
            <MarkerScaleContext.Provider value={1200 / width}>
              <div class="map-overlay">{children}</div>
            </MarkerScaleContext.Provider>
          </div>
        </div>
      </div>
      <ZoomButtons zoom={zoom} max={max} onZoom={setZoom} />
    </div>
  );
}
