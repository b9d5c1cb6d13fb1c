// The price map's figures: one good's buying and selling price at every port,
// and the colour of each on a scale that reads the same to colour-blind eyes.
import type { Engine } from '../../engine/engine';
import type { CataloguePort } from '../../engine/calls/catalogue';
import type { GoodId } from '../../engine/types';
import type { CatalogueIndex } from '../../components/catalogueIndex';

export interface PortPrice {
  readonly port: CataloguePort;
  readonly buy: number;
  readonly sell: number;
}

export interface PriceMapModel {
  readonly prices: readonly PortPrice[];
  /** The lowest and highest selling price: the ends of the scale. */
  readonly low: number;
  readonly high: number;
}

export function priceMapModel(engine: Engine, catalogue: CatalogueIndex, good: GoodId): PriceMapModel {
  const prices = catalogue.ports.map((port) => {
    const { buy, sell } = engine.call('marketPrice', { port: port.id, good });
    return { port, buy, sell };
  });
  const sells = prices.map((p) => p.sell);
  return { prices, low: Math.min(...sells), high: Math.max(...sells) };
}

/** Stops of a blue-to-yellow scale whose lightness rises evenly, so order survives any colour vision. */
const RAMP: readonly (readonly [number, number, number])[] = [
  [0, 34, 78],
  [53, 69, 108],
  [102, 105, 112],
  [165, 156, 116],
  [254, 232, 56],
];

/** Where a price sits between the ends of the scale, 0 to 1. */
export function shareOf(value: number, low: number, high: number): number {
  return high > low ? (value - low) / (high - low) : 0.5;
}

/** The colour of a share of the scale, as CSS rgb(). */
export function rampColour(share: number): string {
  const t = Math.min(1, Math.max(0, share)) * (RAMP.length - 1);
  const i = Math.min(RAMP.length - 2, Math.floor(t));
  const f = t - i;
  const [a, b] = [RAMP[i]!, RAMP[i + 1]!];
  const mix = (k: 0 | 1 | 2) => Math.round(a[k] + (b[k] - a[k]) * f);
  return `rgb(${mix(0)}, ${mix(1)}, ${mix(2)})`;
}

/** Dark ink on the light end of the scale, light ink on the dark end. */
export function inkOn(share: number): string {
  return share >= 0.62 ? '#1a0f08' : '#fff6e6';
}

/** The scale as a CSS gradient, for the legend. */
export const RAMP_GRADIENT = `linear-gradient(90deg, ${RAMP.map(([r, g, b]) => `rgb(${r}, ${g}, ${b})`).join(', ')})`;
