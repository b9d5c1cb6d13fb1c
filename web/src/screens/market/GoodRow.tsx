// One good in the bazaar: a button that puts it on the ticket.
import type { CatalogueGood as GoodDef } from '../../engine/calls/catalogue';
import type { MarketPriceAnswer as MarketPrice } from '../../engine/calls/frame';
import type { CargoLot, GoodId } from '../../engine/types';
import type { Texts } from '../../components/useTexts';
import { GoodTile } from './GoodTile';

export interface GoodRowFigures {
  readonly good: GoodDef;
  readonly price: MarketPrice;
  /** The happening's factor for the good times the market's depth. */
  readonly demand: number;
}

function trendText(trend: number): { text: string; tone: string } {
  const n = Math.abs(trend);
  if (trend > 0) return { text: `▲ ${n}%`, tone: 'up' };
  if (trend < 0) return { text: `▼ ${n}%`, tone: 'down' };
  return { text: `■ ${n}%`, tone: '' };
}

function demandText(r: number): { text: string; tone: string } {
  const tone = r > 1.08 ? 'up' : r < 0.92 ? 'down' : 'calm';
  if (r > 1.3) return { text: '▲▲ Very high', tone };
  if (r > 1.08) return { text: '▲ High', tone };
  if (r < 0.75) return { text: '▼▼ Very low', tone };
  if (r < 0.92) return { text: '▼ Low', tone };
  return { text: 'Normal', tone };
}

interface GoodRowProps {
  readonly figures: GoodRowFigures;
  readonly lot: CargoLot | undefined;
  readonly chosen: boolean;
  readonly texts: Texts;
  readonly onChoose: (good: GoodId) => void;
}

export function GoodRow({ figures, lot, chosen, texts, onChoose }: GoodRowProps) {
  const { good, price } = figures;
  const trend = trendText(price.trend);
  const demand = demandText(figures.demand);
  return (
    <button
      type="button"
      class={chosen ? 'market-row chosen' : 'market-row'}
      aria-pressed={chosen}
      onClick={() => onChoose(good.id)}
    >
      <span class="market-good">
        <GoodTile good={good} size={36} />
        <span>
          <b>{good.name}</b>
          <small>{good.kind}</small>
        </span>
      </span>
      <span>{texts.gold(price.buy)}</span>
      <span>{texts.gold(price.sell)}</span>
      <span class={trend.tone}>
        {trend.text}
      </span>
      <span class={demand.tone}>
        {demand.text}
      </span>
      <span>{lot && lot.qty > 0 ? `${lot.qty} · ${texts.gold(lot.avg)}` : '—'}</span>
    </button>
  );
}
