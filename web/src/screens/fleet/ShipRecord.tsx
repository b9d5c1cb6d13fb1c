// What a ship has done for the house since she joined the fleet, from the
// engine's records: her lifetime profit and the voyages she has sailed.
import { useMemo } from 'preact/hooks';
import { useGold } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';

export function ShipRecord({ shipId }: { readonly shipId: string }) {
  const engine = useEngine();
  const gold = useGold();
  const { state } = useGame();
  const ships = useMemo(() => engine.call('history.records', {}).ships, [engine, state]);
  const record = ships.find((ship) => ship.id === shipId);
  return (
    <dl class="ship-figures ship-record" aria-label="Her record">
      <div>
        <dt>Lifetime profit</dt>
        <dd class={record && record.profit < 0 ? 'down' : 'gold'}>{gold(record?.profit ?? 0)}</dd>
      </div>
      <div>
        <dt>Voyages</dt>
        <dd>{record?.voyages ?? 0}</dd>
      </div>
    </dl>
  );
}
