// The advisor: the best runs from the current ship's port by profit per day
// at sea, each with one button that buys for her and sets course, and what
// to do with the cargo already aboard. The figures are the engine's and are
// asked again whenever the game changes, so they follow the prices.
import { useMemo } from 'preact/hooks';
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useTexts } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import type { AdvisedRun, CargoAdvice } from '../../engine/calls/advisor';
import { useGame } from '../../runtime/GameProvider';
import { AdvisorCargo } from './AdvisorCargo';
import { useFollowRun } from './useFollowRun';
import './advisor.css';

export function AdvisorPanel() {
  const engine = useEngine();
  const { state: game } = useGame();
  const catalogue = useCatalogueIndex();
  const advice = useMemo(() => engine.call('adviseTrades', {}), [engine, game]);
  const ship = game.ships.find((s) => s.id === advice.shipId);
  const from = catalogue.port(advice.port).name;

  return (
    <section class="panel advisor" aria-label="Advisor">
      <header>
        <h2>Advisor</h2>
        <span class="advisor-from">
          Best runs from {from}
          {ship ? ` for ${ship.name}` : ''} · profit per day at sea, at today's prices
        </span>
      </header>
      {advice.reason !== null ? (
        <p class="advisor-none">{advice.reason}. The advisor speaks again when she is in port.</p>
      ) : advice.best.length === 0 ? (
        <p class="advisor-none">No run from {from} pays now: prices, the hold or the treasury stand against it.</p>
      ) : (
        <RunTable runs={advice.best} />
      )}
      {advice.cargo.length > 0 && <CargoList cargo={advice.cargo} />}
    </section>
  );
}

function RunTable({ runs }: { readonly runs: readonly AdvisedRun[] }) {
  return (
    <div class="advisor-scroll">
      <table class="advisor-runs">
        <thead>
          <tr>
            <th scope="col">Run</th>
            <th scope="col" class="num">Units</th>
            <th scope="col" class="num">Cost here</th>
            <th scope="col" class="num">Fetches there</th>
            <th scope="col" class="num">Profit</th>
            <th scope="col" class="num">At sea</th>
            <th scope="col" class="num">Per day</th>
            <th scope="col">Dangers</th>
            <th scope="col">
              <span class="sr-only">Order</span>
            </th>
          </tr>
        </thead>
        <tbody>
          {runs.map((run, rank) => (
            <RunRow key={`${run.good}-${run.to}`} run={run} rank={rank} />
          ))}
        </tbody>
      </table>
    </div>
  );
}

function RunRow({ run, rank }: { readonly run: AdvisedRun; readonly rank: number }) {
  const catalogue = useCatalogueIndex();
  const texts = useTexts();
  const follow = useFollowRun();
  const good = catalogue.good(run.good).name;
  const to = catalogue.port(run.to).name;
  return (
    <tr class={rank === 0 ? 'advisor-first' : undefined}>
      <th scope="row">
        {good} → {to}
        {run.contraband && <span class="advisor-mark bad" title="Contraband aboard: the cutters may seize the cargo">contraband</span>}
        {run.saltTax && <span class="advisor-mark" title="The salt tax is taken where she sells">salt tax</span>}
      </th>
      <td class="num">{run.qty}</td>
      <td class="num">{texts.gold(run.cost)}</td>
      <td class="num">{texts.gold(run.fetch)}</td>
      <td class="num advisor-profit">+{texts.gold(run.profit)}</td>
      <td class="num">{texts.hours(run.voyage.days)}</td>
      <td class="num advisor-per-day">+{texts.gold(run.perDay)}</td>
      <td class="advisor-danger">{dangers(run)}</td>
      <td>
        <button type="button" class="wood wood-gold advisor-go" onClick={() => follow(run)}>
          Buy {run.qty} &amp; sail
        </button>
      </td>
    </tr>
  );
}

/** "storm 8% · pirates 4%", or "calm" when nothing threatens. */
function dangers({ voyage }: AdvisedRun): string {
  const parts = (
    [
      ['storm', voyage.storm],
      ['pirates', voyage.pirates],
      ['fire', voyage.fire],
      ['reef', voyage.wreck],
      ['seizure', voyage.seize],
    ] as const
  )
    .filter(([, chance]) => chance >= 0.005)
    .map(([name, chance]) => `${name} ${Math.round(100 * chance)}%`);
  return parts.length > 0 ? parts.join(' · ') : 'calm';
}

function CargoList({ cargo }: { readonly cargo: readonly CargoAdvice[] }) {
  return (
    <div class="advisor-cargo">
      <h3>Cargo aboard: sell here or carry it?</h3>
      <ul>
        {cargo.map((c) => (
          <AdvisorCargo key={c.good} advice={c} />
        ))}
      </ul>
    </div>
  );
}
