// The world map shared by the home-base chooser and the map screen: the
// painted chart with an overlay laid over it in map drawing units.
//
// Overlay content is drawn by the caller. An element of the overlay marks
// the point to keep in view with `data-focus-x` / `data-focus-y` (percent of
// the picture's width and height); `focusKey` changes make the view re-centre.
// Callers read the marker scale with `useMarkerScale()`.
import { createContext } from 'preact';
import type { ComponentChildren } from 'preact';
import { useContext } from 'preact/hooks';

export const MAP_WIDTH = 1000;
export const MAP_HEIGHT = 671;

/** Map drawing units for a point given in percent of the picture. */
export function toDrawing(x: number, y: number): { x: number; y: number } {
  return { x: (MAP_WIDTH * x) / 100, y: (MAP_HEIGHT * y) / 100 };
}

const MarkerScaleContext = createContext(1);

/** The box's marker scale k = 1200 / box width, for markers that keep their size on screen. */
export function useMarkerScale(): number {
  return useContext(MarkerScaleContext);
}

export interface MapViewportProps {
  readonly focusKey: string;
  /** HTML overlay (port buttons and the like), positioned in percent over the picture. */
  readonly children?: ComponentChildren;
}

const ZOOM_WIDTHS = [1100, 1500, 2000, 2600] as const;

export function MapViewport({ children }: MapViewportProps) {
  const width = ZOOM_WIDTHS[1];
  return (
    <div class="map-viewport">
      <div class="map-box" style={{ width: `${width}px`, aspectRatio: '2528 / 1696', position: 'relative' }}>
        <img
          src="/assets/world.jpg"
          alt="Hand-painted parchment map of the known world: an inner sea ringed by sixteen harbour towns"
          draggable={false}
          style={{ width: '100%', height: '100%', userSelect: 'none' }}
        />
        <MarkerScaleContext.Provider value={1200 / width}>
          <div class="map-overlay" style={{ position: 'absolute', inset: 0 }}>
            {children}
          </div>
        </MarkerScaleContext.Provider>
      </div>
    </div>
  );
}
