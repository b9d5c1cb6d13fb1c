// One ship on the chart: placed where she will be at the end of this hour and
// gliding there, with her ring when she is the current ship, her wake under
// sail, the hazard that struck her today and her plate while at sea.
//
// Each marker is its own layer, moved by a transform, so a glide costs the
// page no repaint. It is a button for the keyboard (the pointer passes
// through the ship layer to the ports): named with the ship's state, and
// pressed, it makes her the current ship.
import { useEffect, useRef } from 'preact/hooks';
import { HazardShip, HazardVignette } from '../../frame/HazardVignette';
import { HAZARD_LABELS } from '../../frame/hazardLabels';
import type { GameState, Ship } from '../../engine/types';
import type { ShipPosition } from '../../engine/calls/voyages';
import { MarkerDrawing } from './MarkerDrawing';
import { useMarkerPlacing } from './markerPlace';
import { plateName } from './mapModel';
import { followPoint } from './followPoint';

type Scene = GameState['scenes'][number];

interface VesselMarkerProps {
  readonly ship: Ship;
  readonly index: number;
  readonly at: ShipPosition;
  readonly hoursLeft: number;
  readonly selected: boolean;
  readonly scene: Scene | undefined;
  readonly focus: boolean;
  readonly sailing: boolean;
  readonly glideMs: number;
  /** Where she is, as the engine words it: "At sea to Port Varenne · 12 h left". */
  readonly status: string;
  readonly onChoose: (shipId: string) => void;
}

export function VesselMarker({
  ship,
  index,
  at,
  hoursLeft,
  selected,
  scene,
  focus,
  sailing,
  glideMs,
  status,
  onChoose,
}: VesselMarkerProps) {
  const placing = useMarkerPlacing();
  const place = placing.at(at.x, at.y);
  const atSea = ship.voyage !== null;
  const mirrored = atSea && !at.west;
  const marker = useRef<HTMLButtonElement>(null);
  // A zoom moves every marker at once: that is a jump, not a glide.
  const lastUnit = useRef(placing.unit);
  const zoomed = lastUnit.current !== placing.unit;
  lastUnit.current = placing.unit;

  // Keep the current ship in view as she sails towards the edge of the window.
  useEffect(() => {
    if (selected && atSea && marker.current) followPoint(marker.current, at.x, at.y);
  }, [selected, atSea, at.x, at.y]);

  return (
    <button
      type="button"
      ref={marker}
      class={`vessel${sailing ? ' sailing' : ''}${selected ? ' selected' : ''}`}
      aria-label={`${ship.name}: ${status}${scene ? `, ${HAZARD_LABELS[scene.kind]}` : ''}`}
      aria-pressed={selected}
      onClick={() => onChoose(ship.id)}
      data-ship={ship.id}
      data-focus-x={focus ? at.x : undefined}
      data-focus-y={focus ? at.y : undefined}
      style={{
        transform: `translate(${place.left}px, ${place.top}px)`,
        transitionDuration: zoomed ? '0ms' : `${glideMs}ms`,
      }}
    >
      <MarkerDrawing unit={placing.unit}>
        <g transform={atSea ? undefined : `translate(${-34 - 10 * index} -30)`}>
          {selected && <ellipse class="vessel-ring" cx="0" cy="14" rx="30" ry="11" />}
          <g transform={mirrored ? 'scale(-1 1)' : undefined}>
            <g class="vessel-wake">
              <line x1="26" y1="10" x2="44" y2="8" />
              <line x1="24" y1="15" x2="46" y2="15" />
              <line x1="26" y1="20" x2="44" y2="22" />
            </g>
            <HazardShip struck={scene?.kind ?? null} sailing={sailing} />
          </g>
          {scene && <HazardVignette kind={scene.kind} sunk={scene.sunk} />}
          {scene && <HazardPlate text={HAZARD_LABELS[scene.kind]} />}
          {atSea && (
            <g class="vessel-plate" transform="translate(0 40)">
              <rect x="-58" y="-10" width="116" height="20" rx="6" />
              <text y="3.2">
                {plateName(ship.name, 10)} · {hoursLeft} h
              </text>
            </g>
          )}
        </g>
      </MarkerDrawing>
    </button>
  );
}

/** The red plate 84 units above a struck ship, naming the hazard. */
export function HazardPlate({ text }: { readonly text: string }) {
  return (
    <g class="hazard-plate" transform="translate(0 -84)">
      <rect x="-58" y="-10" width="116" height="20" rx="6" />
      <text y="3.9">{text}</text>
    </g>
  );
}
