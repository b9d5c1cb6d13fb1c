// Every good of the bazaar with its prices, trend, demand and what the trading
// holder carries; a row chooses the good for the ticket.
import { useMemo } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useTexts } from '../../components/useTexts';
import { useGame } from '../../runtime/GameProvider';
import type { CatalogueGood as GoodDef } from '../../engine/calls/catalogue';
import type { GoodId } from '../../engine/types';
import { GoodRow, type GoodRowFigures } from './GoodRow';
import type { GoodsFilter, MarketModel } from './marketModel';
import { holderOpening } from './sentence';

const FILTERS: readonly { readonly id: GoodsFilter; readonly label: string }[] = [
  { id: 'all', label: 'All' },
  { id: 'hold', label: 'Held' },
  { id: 'lux', label: 'Luxuries' },
  { id: 'staple', label: 'Staples' },
  { id: 'mat', label: 'Materials' },
];

function passes(filter: GoodsFilter, good: GoodDef, held: number): boolean {
  switch (filter) {
    case 'all':
      return true;
    case 'hold':
      return held >= 1;
    case 'lux':
      return good.luxury;
    case 'staple':
      return !good.luxury && !good.material;
    case 'mat':
      return good.material;
  }
}

interface GoodsPanelProps {
  readonly model: MarketModel;
  readonly filter: GoodsFilter;
  readonly onFilter: (filter: GoodsFilter) => void;
  readonly onChoose: (good: GoodId) => void;
}

export function GoodsPanel({ model, filter, onFilter, onChoose }: GoodsPanelProps) {
  const engine = useEngine();
  const catalogue = useCatalogueIndex();
  const { state: game } = useGame();
  const texts = useTexts();
  const port = model.port;

  const figures = useMemo(() => {
    const activity = engine.call('cityActivity', { port });
    return catalogue.goods.map((good): GoodRowFigures => {
      const price = engine.call('marketPrice', { port, good: good.id });
      return {
        good,
        price,
        demand: (activity.fx[good.id] ?? 1) * engine.call('marketDepth', { port, good: good.id }),
      };
    });
    // Prices follow the game; the engine answers for the live game.
  }, [engine, catalogue, game, port]);

  const rows = figures.filter((f) => passes(filter, f.good, model.cargo[f.good.id]?.qty ?? 0));
  return (
    <section class="panel market-goods" aria-labelledby="market-goods-title">
      <header class="market-goods-head">
        <h2 id="market-goods-title">
          Goods <small>prices move every {catalogue.constants['PRICE_STEP_HOURS'] ?? 3} hours</small>
        </h2>
        <div class="market-filters" role="group" aria-label="Filter goods">
          {FILTERS.map((f) => (
            <button
              type="button"
              key={f.id}
              class={f.id === filter ? 'wood wood-gold' : 'wood wood-dark'}
              aria-pressed={f.id === filter}
              onClick={() => onFilter(f.id)}
            >
              {f.label}
            </button>
          ))}
        </div>
      </header>
      <div class="market-table">
        <div class="market-heads" aria-hidden="true">
          <span>Good</span>
          <span>Buy</span>
          <span>Sell</span>
          <span>7-day trend</span>
          <span>Demand</span>
          <span>Held · paid</span>
        </div>
        {rows.map((f) => (
          <GoodRow
            key={f.good.id}
            figures={f}
            lot={model.cargo[f.good.id]}
            chosen={f.good.id === model.good.id}
            texts={texts}
            onChoose={onChoose}
          />
        ))}
        {rows.length === 0 && (
          <p class="market-empty">Nothing here. {holderOpening(model)} holds no goods of this kind.</p>
        )}
      </div>
    </section>
  );
}
