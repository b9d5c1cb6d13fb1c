// The house's book of account: the ledger of the great houses, their fortunes
// over time and the news, beside the goals, the shared ledger of all players,
// the house's wealth, its profit by good, its contracts and the effects in force.
import { useMemo } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { ContractsPanel } from './ContractsPanel';
import { Dispatches } from './Dispatches';
import { EffectsPanel } from './EffectsPanel';
import { FortunesPanel } from './FortunesPanel';
import { GoalsPanel } from './GoalsPanel';
import { ProfitPanel } from './ProfitPanel';
import { RivalTable } from './RivalTable';
import { SharedLedger } from './SharedLedger';
import { WealthPanel } from './WealthPanel';
import { useSharedLedgerSource } from './sharedLedgerSource';
import './ledger.css';
import { Guard } from '../../components/Guard';

export function LedgerScreen() {
  const engine = useEngine();
  const { state } = useGame();
  const desk = useMemo(() => engine.call('ledgerDesk', {}), [engine, state]);
  const source = useSharedLedgerSource();
  return (
    <main class="ledger-screen">
      <div class="town-backdrop" aria-hidden="true" />
      <div class="ledger-layout">
        <section class="panel ledger-main" aria-label="Rival ledger">
          <header class="ledger-main-head">
            <h1>The ledger of the great houses</h1>
            <span class="tag">Counted at the end of Year {desk.endYear}</span>
          </header>
          <Guard>
            <RivalTable ranking={desk.ranking} />
          </Guard>
          <Guard>
            <FortunesPanel />
          </Guard>
          <h2 class="ledger-subhead">Dispatches</h2>
          <Guard>
            <Dispatches log={desk.log} />
          </Guard>
        </section>
        <div class="ledger-side" role="region" aria-label="Goals">
          <Guard>
            <GoalsPanel desk={desk} />
          </Guard>
          <Guard>
            <SharedLedger load={source.load} userId={source.userId} ranks={desk.ranks} />
          </Guard>
          <Guard>
            <WealthPanel valuation={desk.valuation} />
          </Guard>
          <Guard>
            <ProfitPanel />
          </Guard>
          <Guard>
            <ContractsPanel contracts={desk.contracts} />
          </Guard>
          <Guard>
            <EffectsPanel mods={desk.mods} flags={desk.flags} />
          </Guard>
        </div>
      </div>
    </main>
  );
}
