// The bank of the port in view: a loan against the house's valuation, every
// open loan with its schedule and repayment, and the terms of all banks.
import { useMemo, useState } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { BanksTable } from './BanksTable';
import { LoanOffer } from './LoanOffer';
import { LoanList } from './LoanList';
import { PlaceHeader } from './PlaceHeader';
import { useGold } from '../../components/useTexts';
import { daysText } from './format';
import './bank.css';

export function BankScreen() {
  const engine = useEngine();
  const { state, dispatch, toast } = useGame();
  const gold = useGold();
  // The chosen loan amount; 0 stands for all that is available.
  const [chosen, setChosen] = useState(0);
  const desk = useMemo(() => engine.call('bankDesk', { port: state.view, amount: chosen }), [engine, state, chosen]);

  const borrow = () => {
    const amount = desk.borrow.amount;
    dispatch({ type: 'borrow', port: desk.port.id, amount });
    setChosen(0);
    toast(`The bank of ${desk.port.name} lends you ${gold(amount)} gold.`);
  };
  const repay = (id: number) => {
    const loan = desk.loans.find((row) => row.id === id);
    if (!loan) return;
    dispatch({ type: 'repay', id, amount: loan.repay });
    toast(`Repaid ${gold(loan.repay)} gold to the bank of ${loan.port.name}.`);
  };

  return (
    <main class="finance-screen bank-screen">
      <PlaceHeader
        portName={desk.port.name}
        sign={`Bank of ${desk.port.name}`}
        treasury={gold(desk.gold)}
        negative={desk.gold < 0}
        terms={`Interest here: ${desk.rate} every ${desk.period} days`}
      />
      <p class="finance-intro">
        A bank lends against your valuation: the treasury, cargo, ships and buildings of the house, less what it already
        owes. This bank lends up to {desk.share} of it. Interest is taken from the treasury every {desk.period} days and
        the whole loan falls due after a year ({desk.term} days). You can repay early at any bank.
      </p>
      <div class="finance-columns">
        <div class="finance-main">
          <LoanOffer desk={desk} termText={daysText(desk.term)} onChoose={setChosen} onBorrow={borrow} />
          <LoanList desk={desk} onRepay={repay} />
        </div>
        <BanksTable banks={desk.banks} />
      </div>
    </main>
  );
}
