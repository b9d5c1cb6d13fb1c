// "Take a loan": what this bank would lend, the amount chooser and its cost.
import type { BankDesk } from '../../engine/calls/desks';
import { ReasonButton } from '../../components/ReasonButton';
import { useGold } from '../../components/useTexts';

interface LoanOfferProps {
  readonly desk: BankDesk;
  /** The loan's term in days, written out. */
  readonly termText: string;
  readonly onChoose: (amount: number) => void;
  readonly onBorrow: () => void;
}

const QUICK_LABELS = ['25%', '50%', 'All'] as const;

export function LoanOffer({ desk, termText, onChoose, onBorrow }: LoanOfferProps) {
  const gold = useGold();
  const { borrow } = desk;
  return (
    <section class="panel finance-panel" aria-label="Take a loan">
      <header class="finance-panel-head">
        <h2>Take a loan</h2>
        <span class="finance-panel-note">
          {desk.rate} every {desk.period} days
        </span>
      </header>
      <dl class="finance-figures">
        <div>
          <dt>Valuation</dt>
          <dd>{gold(desk.valuation)}</dd>
        </div>
        <div>
          <dt>Limit here</dt>
          <dd>{gold(desk.limit)}</dd>
        </div>
        <div>
          <dt>You owe</dt>
          <dd class={desk.owed > 0 ? 'down' : undefined}>{gold(desk.owed)}</dd>
        </div>
      </dl>
      {desk.reason ? (
        <>
          <p class="need unmet finance-badge">✕ {desk.reason}</p>
          <ReasonButton reason={desk.reason} variant="wood-gold" keepLabel plainWhenBarred onAct={onBorrow} class="finance-action">
            {desk.reason}
          </ReasonButton>
        </>
      ) : (
        <>
          <p class="need met finance-badge">✓ You can borrow up to {gold(desk.avail)} gold</p>
          <div class="loan-amount">
            <label for="loan-amount">Amount</label>
            <input
              id="loan-amount"
              type="range"
              min={borrow.min}
              max={desk.avail}
              step={borrow.step}
              value={borrow.amount}
              onInput={(event) => onChoose(Number(event.currentTarget.value))}
            />
            <output for="loan-amount">{gold(borrow.amount)} gold</output>
          </div>
          <div class="loan-quick" role="group" aria-label="Quick amounts">
            {borrow.quick.map((amount, i) => (
              <button key={QUICK_LABELS[i]} type="button" class="wood wood-dark" onClick={() => onChoose(amount)}>
                {QUICK_LABELS[i]}
              </button>
            ))}
          </div>
          <p class="finance-line">
            Interest of {gold(borrow.interest)} gold every {desk.period} days; {gold(borrow.amount)} gold to repay within{' '}
            {termText}. If the treasury cannot pay the interest, it is added to the loan.
          </p>
          <ReasonButton reason={borrow.reason} variant="wood-gold" keepLabel plainWhenBarred onAct={onBorrow} class="finance-action">
            Borrow {gold(borrow.amount)} gold
          </ReasonButton>
        </>
      )}
    </section>
  );
}
