// The bazaar of the port in view: every good with its prices, and the trade
// ticket that prices an order and carries it out.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useTexts } from '../../components/useTexts';
import { useGame, useHour } from '../../runtime/GameProvider';
import type { GoodId } from '../../engine/types';
import { AdvisorPanel } from './AdvisorPanel';
import { GoodsPanel } from './GoodsPanel';
import { MarketSign } from './MarketSign';
import { TradeTicket } from './TradeTicket';
import { marketModel, openingChoices, type TicketChoices } from './marketModel';
import { useMarketOrders } from './useMarketOrders';
import './market.css';

export function MarketScreen() {
  const { ready } = useGame();
  // The visit starts afresh once the saved voyage is loaded, so its choices follow the real ship.
  return <MarketVisit key={ready ? 'ready' : 'loading'} />;
}

function MarketVisit() {
  const engine = useEngine();
  const catalogue = useCatalogueIndex();
  const texts = useTexts();
  const hour = useHour();
  const { state: game, selling, setSelling } = useGame();
  const [choices, setChoices] = useState<TicketChoices>(() =>
    openingChoices(engine.call('currentShip', {}), selling),
  );
  const [pickerOpen, setPickerOpen] = useState(false);

  useEffect(() => {
    if (selling !== null) setSelling(null);
    // Only as the screen opens: the hand-over is used once.
  }, []);

  const model = useMemo(() => marketModel(engine, catalogue, game, choices), [engine, catalogue, game, choices]);
  const change = (next: Partial<TicketChoices>) => setChoices((now) => ({ ...now, ...next }));
  const orders = useMarketOrders(model, texts, () => change({ typed: 0 }));

  const chooseGood = (good: GoodId) => {
    const held = model.cargo[good]?.qty ?? 0;
    change({ good, side: held > 0 ? 'sell' : 'buy', typed: held > 0 ? Math.min(10, held) : 10 });
  };

  return (
    <main class="market-screen" aria-label="Market">
      <div class="market-backdrop" aria-hidden="true" />
      <div class="market-body">
        <MarketSign model={model} hour={hour} />
        <div class="market-columns">
          <GoodsPanel model={model} filter={choices.filter} onFilter={(filter) => change({ filter })} onChoose={chooseGood} />
          <TradeTicket
            model={model}
            onChange={change}
            orders={orders}
            pickerOpen={pickerOpen}
            onPicker={setPickerOpen}
          />
        </div>
        <AdvisorPanel />
      </div>
    </main>
  );
}
