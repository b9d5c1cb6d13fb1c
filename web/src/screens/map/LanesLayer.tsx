// The sea lanes: every open passage of the current ship (known or risky), and
// the lane of every ship at sea, whose dashes flow while the clock runs.
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { MAP_HEIGHT, MAP_WIDTH } from '../../map/MapViewport';
import type { PortId, Ship } from '../../engine/types';
import type { Lane } from '../../engine/calls/voyages';
import { laneOf, lanePoints, type PortSigns } from './mapModel';

interface LanesLayerProps {
  readonly ship: Ship;
  readonly available: boolean;
  readonly signs: readonly PortSigns[];
  readonly view: PortId;
  readonly running: boolean;
}

export function LanesLayer({ ship, available, signs, view, running }: LanesLayerProps) {
  const engine = useEngine();
  const { state: game } = useGame();
  const open = available ? signs.filter((s) => s.port.id !== ship.port && s.quote.blocked === null) : [];
  const atSea = game.ships.filter((s) => s.voyage !== null);
  const drawing = `0 0 ${MAP_WIDTH} ${MAP_HEIGHT}`;
  return (
    <>
      <svg class="world-layer world-lanes" viewBox={drawing} preserveAspectRatio="none" aria-hidden="true">
        {open.map(({ port, quote }) => (
          <polyline
            key={port.id}
            class={quote.storm + quote.pirates > 0 ? 'lane lane-risky' : 'lane lane-known'}
            data-to={port.id}
            opacity={port.id === view ? 1 : 0.45}
            points={lanePoints(laneOf(engine, ship.port, port.id))}
          />
        ))}
      </svg>
      {atSea.map((s) => (
        <ActiveLane key={s.id} lane={laneOf(engine, s.voyage!.from, s.voyage!.to)} flowing={running} />
      ))}
    </>
  );
}

/** Margin around a lane's points, in percent of the map, so its stroke is not cut. */
const MARGIN = 1;

/**
 * A lane under sail, on a layer of its own just large enough for it: its
 * flowing dashes then repaint only that small layer.
 */
function ActiveLane({ lane, flowing }: { readonly lane: Lane; readonly flowing: boolean }) {
  const xs = lane.pts.map((p) => p.x);
  const ys = lane.pts.map((p) => p.y);
  const left = Math.min(...xs) - MARGIN;
  const top = Math.min(...ys) - MARGIN;
  const width = Math.max(...xs) + MARGIN - left;
  const height = Math.max(...ys) + MARGIN - top;
  const sx = MAP_WIDTH / 100;
  const sy = MAP_HEIGHT / 100;
  return (
    <svg
      class="world-lane-active"
      viewBox={`${left * sx} ${top * sy} ${width * sx} ${height * sy}`}
      preserveAspectRatio="none"
      style={{ left: `${left}%`, top: `${top}%`, width: `${width}%`, height: `${height}%` }}
      aria-hidden="true"
    >
      <polyline class={flowing ? 'lane lane-active flowing' : 'lane lane-active'} points={lanePoints(lane)} />
    </svg>
  );
}
