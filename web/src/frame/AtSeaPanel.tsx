// A ship under way: hours to go until she docks, and how far along she is.
// Draws nothing for a ship in port.
import { useCatalogue } from '../components/useCatalogue';
import { useEngine } from '../engine/EngineContext';
import type { Ship } from '../engine/types';
import { useGame, useHour } from '../runtime/GameProvider';
import { ProgressBar } from '../components/ProgressBar';

export function AtSeaPanel({ ship }: { readonly ship: Ship }) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const hour = useHour();
  const voyage = ship.voyage;
  if (!voyage) return null;
  const hours = Math.max(1, engine.call('hoursToArrival', { shipId: ship.id, hour }));
  const total = Math.max(1, (voyage.arrive - voyage.depart) * 24);
  const done = Math.min(100, ((total - hours) / total) * 100);
  const port = catalogue.ports.find((p) => p.id === voyage.to)?.name ?? voyage.to;
  return (
    <section class="at-sea" aria-label="At sea">
      <p class="caption">At sea · the market is closed to her</p>
      <p class="at-sea-hours">{hours === 1 ? '1 hour' : `${hours} hours`}</p>
      <p class="at-sea-text">
        until {ship.name} docks at {port}. You can buy and sell once she has tied up.
      </p>
      <ProgressBar percent={done} label={`Voyage to ${port}`} />
      {state.speed === 0 && <p class="at-sea-paused">Time is paused — press ▶ to sail on.</p>}
    </section>
  );
}
