// The delivery contracts the house has taken on.
import type { LedgerDesk } from '../../engine/calls/desks';
import { useGold } from '../../components/useTexts';

export function ContractsPanel({ contracts }: { readonly contracts: LedgerDesk['contracts'] }) {
  const gold = useGold();
  return (
    <section class="panel ledger-panel" aria-label="Contracts">
      <h2>Contracts</h2>
      {contracts.length === 0 ? (
        <p class="ledger-muted">No contracts. The throne offers them to Honoured houses (favour 80+).</p>
      ) : (
        <ul class="ledger-rows">
          {contracts.map((contract) => (
            <li key={contract.id} class="ledger-row">
              <span>
                {contract.title}
                <small>
                  {gold(contract.pay)} gold each · favour +{contract.favour}
                </small>
              </span>
              <span class="ledger-days">{contract.days} d</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
