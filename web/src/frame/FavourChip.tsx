// Imperial favour with the name of its tier; the tier's note is the tooltip.
import { useEngine } from '../engine/EngineContext';
import { useGame } from '../runtime/GameProvider';
import { StatusChip } from './StatusChip';

export function FavourChip() {
  const engine = useEngine();
  const { favour } = useGame().state;
  const tier = engine.call('favourTier', { favour });
  return <StatusChip caption={`Favour · ${tier.name}`} value={String(favour)} spoken={`Imperial favour: ${favour}, ${tier.name}`} title={tier.note} />;
}
