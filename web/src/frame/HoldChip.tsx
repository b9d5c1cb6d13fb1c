// The current ship's hold: what it carries (provisions included) of what it can.
import { useEngine } from '../engine/EngineContext';
import { useGame } from '../runtime/GameProvider';
import { StatusChip } from './StatusChip';

export function HoldChip() {
  const engine = useEngine();
  // The engine's session game is the live one; reading the state makes the chip follow it.
  useGame();
  const ship = engine.call('currentShip', {});
  const used = engine.call('holdUsed', { shipId: ship.id });
  const capacity = engine.call('holdCapacity', { shipId: ship.id });
  return <StatusChip caption={`${ship.name} hold`} value={`${used} / ${capacity}`} spoken={`${ship.name} hold: ${used} of ${capacity}`} />;
}
