// "Banks of the known world": every port's interest and share lent, this port's row lit.
import type { BankDesk } from '../../engine/calls/desks';

export function BanksTable({ banks }: { readonly banks: BankDesk['banks'] }) {
  return (
    <section class="panel finance-panel banks-table" aria-label="Banks of the known world">
      <header class="finance-panel-head">
        <h2>Banks of the known world</h2>
        <span class="finance-panel-note">Interest · lends</span>
      </header>
      <ul class="banks-rows">
        {banks.map((bank) => (
          <li key={bank.port.id} class={bank.here ? 'banks-row here' : 'banks-row'} aria-current={bank.here ? 'true' : undefined}>
            <span class="banks-name">{bank.port.name}</span>
            <span class="banks-rate">{bank.rate}</span>
            <span class="banks-share">{bank.share} of valuation</span>
          </li>
        ))}
      </ul>
    </section>
  );
}
