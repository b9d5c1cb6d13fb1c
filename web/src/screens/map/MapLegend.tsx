// What the three kinds of line on the chart mean.
export function MapLegend() {
  return (
    <div class="world-legend">
      <span class="world-legend-title">Legend</span>
      <span class="world-legend-item">
        <svg width="34" height="8" aria-hidden="true">
          <line x1="1" y1="4" x2="33" y2="4" stroke="#C9583F" stroke-width="4" stroke-dasharray="8 5" />
        </svg>
        Ship under sail
      </span>
      <span class="world-legend-item">
        <svg width="34" height="8" aria-hidden="true">
          <line x1="2" y1="4" x2="33" y2="4" stroke="#E8C99A" stroke-width="3" stroke-dasharray="0.1 6" stroke-linecap="round" />
        </svg>
        Safe route
      </span>
      <span class="world-legend-item">
        <svg width="34" height="8" aria-hidden="true">
          <line x1="1" y1="4" x2="33" y2="4" stroke="#FF8A63" stroke-width="3" stroke-dasharray="7 4 0.1 4" stroke-linecap="round" />
        </svg>
        Risky passage
      </span>
    </div>
  );
}
