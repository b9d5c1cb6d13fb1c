// What each good has earned the house over the voyage, from the engine's records.
import { useMemo } from 'preact/hooks';
import { useGold } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';

export function ProfitPanel() {
  const engine = useEngine();
  const gold = useGold();
  const { state } = useGame();
  const goods = useMemo(() => engine.call('history.records', {}).goods, [engine, state]);
  return (
    <section class="panel ledger-panel" aria-label="Profit by good">
      <h2>Profit by good</h2>
      {goods.length === 0 ? (
        <p class="ledger-muted">No goods sold yet. Each sale's profit is counted here.</p>
      ) : (
        <ul class="ledger-rows">
          {goods.map((row) => (
            <li key={row.good} class="ledger-row">
              <span>{row.name}</span>
              <span class={row.profit < 0 ? 'ledger-wealth down' : 'ledger-wealth'}>{gold(row.profit)}</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
