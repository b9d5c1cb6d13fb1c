// "Claims to collect": losses on insured ships, payable at any insurer.
import type { ClaimRow } from '../../engine/calls/desks';
import { ReasonButton } from '../../components/ReasonButton';
import { useGold } from '../../components/useTexts';

interface ClaimListProps {
  readonly claims: readonly ClaimRow[];
  readonly total: number;
  readonly onClaim: (id: number) => void;
}

export function ClaimList({ claims, total, onClaim }: ClaimListProps) {
  const gold = useGold();
  return (
    <section class="panel finance-panel" aria-label="Claims">
      <header class="finance-panel-head">
        <h2>
          Claims to collect
          {total > 0 && ` · ${gold(total)} gold`}
        </h2>
      </header>
      {claims.length === 0 ? (
        <p class="finance-empty">No claims are open. A loss on an insured ship appears here.</p>
      ) : (
        <ul class="finance-rows">
          {claims.map((claim) => (
            <li key={claim.id} class="finance-row">
              <div class="finance-row-text">
                <p class="finance-row-title">
                  <strong>
                    {claim.ship} · {claim.hazard}
                  </strong>
                </p>
                <p class="finance-row-note">
                  Loss of {gold(claim.loss)} gold
                  {claim.pay < claim.loss && ` · the cover pays ${gold(claim.pay)}`}
                </p>
              </div>
              <ReasonButton reason={null} variant="wood-gold" onAct={() => onClaim(claim.id)}>
                Claim {gold(claim.pay)} gold
              </ReasonButton>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
