// Where a marker stands on the map box, in pixels, and how its drawing is
// scaled. Markers are drawn in marker units scaled by 1.25 × the viewport's
// marker scale over the map drawing space, which keeps them one size on
// screen at every zoom.
import { MAP_HEIGHT, MAP_WIDTH, useMarkerScale } from '../../map/MapViewport';

export interface MarkerPlacing {
  /** Screen pixels per marker unit. */
  readonly unit: number;
  /** A point in percent of the map, in pixels from the box's top left. */
  readonly at: (x: number, y: number) => { readonly left: number; readonly top: number };
}

export function useMarkerPlacing(): MarkerPlacing {
  const k = useMarkerScale();
  // The box is 1200 / k pixels wide; the drawing space, 1000 by 671 units, is stretched over it.
  const boxWidth = 1200 / k;
  const perDrawingUnit = boxWidth / MAP_WIDTH;
  return {
    unit: 1.25 * k * perDrawingUnit,
    at: (x, y) => ({ left: (boxWidth * x) / 100, top: (boxWidth * (MAP_HEIGHT / MAP_WIDTH) * y) / 100 }),
  };
}

/** The drawing area around a marker's anchor, in marker units: room for the plates, the docked shift and the vignettes. */
export const MARKER_BOX = { x: -200, y: -140, width: 300, height: 220 } as const;
