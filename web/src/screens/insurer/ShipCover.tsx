// One ship's insurance card: her plan as it stands, or the covers quoted here.
import type { InsuredShip, InsurerDesk } from '../../engine/calls/desks';
import { ReasonButton } from '../../components/ReasonButton';
import { useGold } from '../../components/useTexts';
import { daysText } from '../bank/format';

interface ShipCoverProps {
  readonly ship: InsuredShip;
  readonly desk: InsurerDesk;
  readonly onInsure: (cover: number) => void;
  readonly onCancel: () => void;
}

export function ShipCover({ ship, desk, onInsure, onCancel }: ShipCoverProps) {
  const gold = useGold();
  const plan = ship.plan;
  return (
    <section class="panel finance-panel ship-cover" aria-label={`Insurance for ${ship.name}`}>
      <header class="finance-panel-head">
        <h2>{ship.name}</h2>
        <span class="finance-panel-note">
          {ship.className} · {gold(ship.classCost)} gold
        </span>
      </header>
      <p class="ship-cover-status">{ship.status}</p>
      {plan ? (
        <>
          <dl class="finance-figures">
            <div>
              <dt>Insured</dt>
              <dd>{gold(plan.insured)}</dd>
            </div>
            <div>
              <dt>Cover left</dt>
              <dd>{gold(plan.left)}</dd>
            </div>
            <div>
              <dt>Premium</dt>
              <dd>{gold(plan.premium)}</dd>
            </div>
          </dl>
          <p class="need met finance-badge">
            ✓ Insured ×{plan.cover} at {plan.port.name} · {daysText(plan.daysLeft)} left
          </p>
          <p class="finance-line">
            {plan.allPaid
              ? 'All premiums are paid.'
              : `Next premium of ${gold(plan.premium)} gold in ${daysText(plan.nextIn)}. If the treasury cannot pay it, the plan lapses.`}
          </p>
          <ReasonButton reason={null} variant="wood-dark" onAct={onCancel} class="finance-action">
            Cancel the plan
          </ReasonButton>
        </>
      ) : (
        <>
          {!ship.dockedHere && (
            <p class="need unmet finance-badge">
              ✕ {ship.name} must be docked at {desk.port.name} to sign a plan here
            </p>
          )}
          <ul class="finance-rows cover-rows">
            {ship.quotes.map((quote) => {
              const tail = quote.free
                ? ' · first 30 days free'
                : desk.offer.free
                  ? ' · her free month is used for this year'
                  : ` · ${desk.offer.text.toLowerCase()}`;
              return (
                <li key={quote.cover} class="finance-row">
                  <div class="finance-row-text">
                    <p class="finance-row-title">
                      <strong class="cover-level">×{quote.cover}</strong>
                      <span>insured for {gold(quote.insured)} gold</span>
                    </p>
                    <p class="finance-row-note">
                      {gold(quote.premium)} gold every {desk.period} days
                      {tail}
                    </p>
                  </div>
                  <ReasonButton reason={quote.reason} variant="wood-gold" keepLabel plainWhenBarred onAct={() => onInsure(quote.cover)}>
                    {quote.first > 0 ? `Pay ${gold(quote.first)}` : 'Sign · free'}
                  </ReasonButton>
                </li>
              );
            })}
          </ul>
        </>
      )}
    </section>
  );
}
