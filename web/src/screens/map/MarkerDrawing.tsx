// A marker's own small drawing, anchored on its point, in marker units. It is
// a picture only: the marker that holds it names what it shows.
import type { ComponentChildren } from 'preact';
import { MARKER_BOX } from './markerPlace';

export function MarkerDrawing({ unit, children }: { readonly unit: number; readonly children?: ComponentChildren }) {
  const { x, y, width, height } = MARKER_BOX;
  return (
    <svg
      class="marker-drawing"
      aria-hidden="true"
      focusable="false"
      viewBox={`${x} ${y} ${width} ${height}`}
      width={width * unit}
      height={height * unit}
      style={{ left: `${x * unit}px`, top: `${y * unit}px` }}
    >
      {children}
    </svg>
  );
}
