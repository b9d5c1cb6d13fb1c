// "Your loans": every open loan, from any bank, with its schedule and repayment.
import type { BankDesk } from '../../engine/calls/desks';
import { ReasonButton } from '../../components/ReasonButton';
import { useGold } from '../../components/useTexts';
import { daysText } from './format';

interface LoanListProps {
  readonly desk: BankDesk;
  readonly onRepay: (id: number) => void;
}

export function LoanList({ desk, onRepay }: LoanListProps) {
  const gold = useGold();
  return (
    <section class="panel finance-panel" aria-label="Your loans">
      <header class="finance-panel-head">
        <h2>Your loans</h2>
        <span class="finance-panel-note">{gold(desk.owed)} gold owed</span>
      </header>
      {desk.loans.length === 0 ? (
        <p class="finance-empty">The house owes nothing.</p>
      ) : (
        <ul class="finance-rows">
          {desk.loans.map((loan) => (
            <li key={loan.id} class="finance-row">
              <div class="finance-row-text">
                <p class="finance-row-title">
                  <strong>Bank of {loan.port.name}</strong>
                  <span class="finance-row-figure">{gold(loan.owed)} gold</span>
                </p>
                <p class="finance-row-note">
                  {loan.rate} every {desk.period} days · next interest {gold(loan.interest)} gold in {daysText(loan.nextIn)} ·
                  due in {daysText(loan.dueIn)}
                </p>
              </div>
              <ReasonButton reason={loan.reason} onAct={() => onRepay(loan.id)} variant="wood-gold" keepLabel plainWhenBarred>
                {loan.full ? 'Repay in full' : `Repay ${gold(loan.repay)}`}
              </ReasonButton>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
