// The treasury, in gold, or in the debt colour below zero.
import { useEngine } from '../engine/EngineContext';
import { useGame } from '../runtime/GameProvider';
import { StatusChip } from './StatusChip';

export function TreasuryChip() {
  const engine = useEngine();
  const { gold } = useGame().state;
  const value = engine.call('formatGold', { amount: gold });
  return <StatusChip caption="Treasury" value={value} spoken={`Treasury: ${value} gold`} tone={gold < 0 ? 'down' : 'gold'} />;
}
