// What the house is worth, part by part.
import type { LedgerDesk } from '../../engine/calls/desks';
import { useGold } from '../../components/useTexts';

export function WealthPanel({ valuation }: { readonly valuation: LedgerDesk['valuation'] }) {
  const gold = useGold();
  const rows: [string, number][] = [
    ['Gold', valuation.gold],
    ['Cargo and Kontor stock', valuation.cargo],
    ['Ships', valuation.ships],
    ['Buildings', valuation.buildings],
  ];
  if (valuation.debt > 0) rows.push(['Owed to the banks', -valuation.debt]);
  return (
    <section class="panel ledger-panel" aria-label="Your wealth">
      <h2>Your wealth</h2>
      <dl class="wealth-rows">
        {rows.map(([label, amount]) => (
          <div key={label} class={amount < 0 ? 'down' : undefined}>
            <dt>{label}</dt>
            <dd>{gold(amount)}</dd>
          </div>
        ))}
        <div class="wealth-total">
          <dt>Total</dt>
          <dd>{gold(valuation.total)}</dd>
        </div>
      </dl>
    </section>
  );
}
