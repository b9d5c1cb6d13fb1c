// The two zoom buttons at the top right of the map table. At either end of
// the range the button is faded and marked disabled, and a click does nothing.
interface ZoomButtonsProps {
  readonly zoom: number;
  readonly max: number;
  readonly onZoom: (zoom: number) => void;
}

export function ZoomButtons({ zoom, max, onZoom }: ZoomButtonsProps) {
  const step = (by: number) => {
    const next = zoom + by;
    if (next >= 0 && next <= max) onZoom(next);
  };
  return (
    <div class="map-zoom">
      <button type="button" class="wood wood-dark wood-sq" aria-label="Zoom out" aria-disabled={zoom <= 0} onClick={() => step(-1)}>
        −
      </button>
      <button type="button" class="wood wood-dark wood-sq" aria-label="Zoom in" aria-disabled={zoom >= max} onClick={() => step(1)}>
        +
      </button>
    </div>
  );
}
