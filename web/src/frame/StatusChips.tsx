// The three chips of the status bar: treasury, the current ship's hold, favour.
import { useEngine } from '../engine/EngineContext';
import { useGame } from '../runtime/GameProvider';

interface ChipProps {
  readonly caption: string;
  readonly value: string;
  readonly tone?: 'gold' | 'down';
  readonly title?: string;
}

function Chip({ caption, value, tone, title }: ChipProps) {
  return (
    <div class="chip" title={title}>
      <span class="cap">{caption}</span>
      <span class={tone ? `val ${tone}` : 'val'}>{value}</span>
    </div>
  );
}

export function TreasuryChip() {
  const engine = useEngine();
  const { gold } = useGame().state;
  return <Chip caption="Treasury" value={engine.call('formatGold', { amount: gold })} tone={gold < 0 ? 'down' : 'gold'} />;
}

export function HoldChip() {
  const engine = useEngine();
  useGame();
  const ship = engine.call('currentShip', {});
  const used = engine.call('holdUsed', { shipId: ship.id });
  const capacity = engine.call('holdCapacity', { shipId: ship.id });
  return <Chip caption={`${ship.name} hold`} value={`${used} / ${capacity}`} />;
}

export function FavourChip() {
  const engine = useEngine();
  const { favour } = useGame().state;
  const tier = engine.call('favourTier', { favour });
  return <Chip caption={`Favour · ${tier.name}`} value={String(favour)} title={tier.note} />;
}

export function StatusChips() {
  return (
    <div class="status-chips">
      <TreasuryChip />
      <HoldChip />
      <FavourChip />
    </div>
  );
}
