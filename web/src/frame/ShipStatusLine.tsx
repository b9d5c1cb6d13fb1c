// Where a ship is: docked, at sea with the hours left, or lent to the Admiral.
import { useEngine } from '../engine/EngineContext';
import type { Ship } from '../engine/types';
import { useHour } from '../runtime/GameProvider';

export function ShipStatusLine({ ship }: { readonly ship: Ship }) {
  const engine = useEngine();
  const hour = useHour();
  return <span class="ship-status">{engine.call('shipStatusLine', { shipId: ship.id, hour })}</span>;
}
