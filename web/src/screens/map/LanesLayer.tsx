// The sea lanes: every open passage of the current ship (known or risky), and
// the lane of every ship at sea, whose dashes flow while the clock runs.
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { MAP_HEIGHT, MAP_WIDTH } from '../../map/MapViewport';
import type { PortId, Ship } from '../../engine/types';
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
      {/* Lanes under sail on a layer of their own: their flowing dashes repaint only it. */}
      <svg class="world-layer world-lanes active" viewBox={drawing} preserveAspectRatio="none" aria-hidden="true">
        {atSea.map((s) => (
          <polyline
            key={s.id}
            class={running ? 'lane lane-active flowing' : 'lane lane-active'}
            points={lanePoints(laneOf(engine, s.voyage!.from, s.voyage!.to))}
          />
        ))}
      </svg>
    </>
  );
}
