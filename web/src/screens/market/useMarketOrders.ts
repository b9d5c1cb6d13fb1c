// The orders the ticket sends: trades, moves to and from storage, a course to
// this port and contract deliveries, each with the notice the player reads.
import { useCatalogueIndex } from '../../components/catalogueIndex';
import type { Texts } from '../../components/useTexts';
import { useGame } from '../../runtime/GameProvider';
import type { GameState } from '../../engine/types';
import type { Candidate, MarketModel } from './marketModel';

type Contract = GameState['contracts'][number];

export interface MarketOrders {
  /** Buy or sell for one holder, at the quantity quoted for it. */
  readonly tradeFor: (candidate: Candidate) => void;
  /** Buy or sell for the trading holder at the quantity on the ticket. */
  readonly tradeHere: () => void;
  readonly transfer: () => void;
  readonly sail: () => void;
  readonly showShipPort: () => void;
  readonly deliver: (contract: Contract) => void;
  readonly notice: (text: string) => void;
}

export function useMarketOrders(model: MarketModel, texts: Texts, afterTrade: () => void): MarketOrders {
  const { state: game, dispatch, toast } = useGame();
  const catalogue = useCatalogueIndex();
  const portName = catalogue.port(model.port).name;
  const goodName = model.good.name;
  const buying = model.side === 'buy';
  const side = buying ? 'buy' : 'sell';

  return {
    tradeFor(candidate) {
      const { qty, total } = candidate.quote;
      dispatch({ type: 'trade', holder: candidate.holder, side, good: model.good.id, qty });
      const holder = candidate.isStorage ? 'dock storage' : candidate.name;
      toast(
        buying
          ? `Bought ${qty} ${goodName} for ${texts.gold(total)} gold — loaded ${candidate.isStorage ? 'into' : 'onto'} ${holder}`
          : `Sold ${qty} ${goodName} from ${holder} for ${texts.gold(total)} gold`,
      );
      afterTrade();
    },
    tradeHere() {
      const { qty } = model;
      if (qty <= 0) return;
      dispatch({ type: 'trade', holder: model.holder, side, good: model.good.id, qty });
      const total = texts.gold(model.shown.total);
      toast(buying ? `Bought ${qty} ${goodName} for ${total} gold` : `Sold ${qty} ${goodName} for ${total} gold`);
      afterTrade();
    },
    transfer() {
      const { qty } = model;
      if (qty <= 0) return;
      dispatch({ type: 'transfer', dir: model.storageMode ? 'load' : 'store', good: model.good.id, qty });
      toast(
        model.storageMode
          ? `Loaded ${qty} ${goodName} onto ${model.ship.name}`
          : `Stored ${qty} ${goodName} in the dock storage`,
      );
      afterTrade();
    },
    sail() {
      if (model.voyage.blocked !== null) {
        toast(model.voyage.blocked);
        return;
      }
      const paused = game.speed === 0;
      dispatch({ type: 'sail', shipId: model.ship.id, to: model.port });
      if (paused) dispatch({ type: 'speed', speed: game.resume });
      toast(`${model.ship.name} sets course for ${portName} — ${texts.hours(model.voyage.days)}.`);
    },
    showShipPort() {
      dispatch({ type: 'view', port: model.ship.port });
    },
    deliver(contract) {
      dispatch({ type: 'deliver', id: contract.id });
      const good = catalogue.good(contract.good).name;
      toast(`Delivered ${contract.qty} ${good} for ${texts.gold(contract.qty * contract.pay)} gold`);
    },
    notice: toast,
  };
}
