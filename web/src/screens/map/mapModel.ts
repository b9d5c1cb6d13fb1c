// What the map shows of ports and passages, worked out from engine answers:
// the current ship's quote to every port, each port's strongest demand, and
// what the hold would earn there.
import type { Engine } from '../../engine/engine';
import type { CatalogueGood, CataloguePort } from '../../engine/calls/catalogue';
import type { Lane, VoyageQuote } from '../../engine/calls/voyages';
import type { CityActivity } from '../../engine/calls/world';
import type { PortId, Ship } from '../../engine/types';
import type { CatalogueIndex } from '../../components/catalogueIndex';
import { toDrawing } from '../../map/MapViewport';

/** Goods that are not building materials: the ones a city wants or sells cheap. */
export function tradeGoods(catalogue: CatalogueIndex): readonly CatalogueGood[] {
  return catalogue.goods.filter((g) => !g.material);
}

export interface PortSigns {
  readonly port: CataloguePort;
  readonly quote: VoyageQuote;
  /** The good in strongest demand, when its multiplier is 1.25 or more. */
  readonly demand: { readonly good: CatalogueGood; readonly mult: number } | null;
  readonly activity: CityActivity;
  /** The happening's `happeningSummary`: "wine, silk in demand". */
  readonly summary: string;
}

/** Every port with the current ship's passage there, its demand sign and its happening. */
export function portSigns(engine: Engine, catalogue: CatalogueIndex, ship: Ship): readonly PortSigns[] {
  const goods = tradeGoods(catalogue);
  return catalogue.ports.map((port) => {
    let demand: PortSigns['demand'] = null;
    for (const good of goods) {
      const mult = engine.call('priceMultiplier', { port: port.id, good: good.id });
      if (demand === null || mult > demand.mult) demand = { good, mult };
    }
    const activity = engine.call('cityActivity', { port: port.id });
    return {
      port,
      quote: engine.call('voyageQuote', { shipId: ship.id, to: port.id }),
      demand: demand && demand.mult >= 1.25 ? demand : null,
      activity,
      summary: catalogue.happenings.find((h) => h.id === activity.id)?.summary ?? '',
    };
  });
}

/** What the ship's hold would earn at the port after its tariff, counting only goods sold above cost. */
export function holdProfit(engine: Engine, ship: Ship, port: PortId, tariff: number): number {
  let sum = 0;
  for (const [good, lot] of Object.entries(ship.cargo)) {
    const sell = engine.call('marketPrice', { port, good }).sell;
    sum += Math.max(0, (sell * (1 - tariff) - lot.avg) * lot.qty);
  }
  return sum;
}

/** "Storm 8% · Fire 3% · Wreck 2%": storm, pirates and seizure only when they threaten. */
export function riskParts(quote: VoyageQuote): string {
  const percent = (chance: number) => `${Math.round(100 * chance)}%`;
  const parts: string[] = [];
  if (quote.storm > 0) parts.push(`Storm ${percent(quote.storm)}`);
  if (quote.pirates > 0) parts.push(`Pirates ${percent(quote.pirates)}`);
  parts.push(`Fire ${percent(quote.fire)}`, `Wreck ${percent(quote.wreck)}`);
  if (quote.seize > 0) parts.push(`Seizure ${percent(quote.seize)}`);
  return parts.join(' · ');
}

export function largestRisk(quote: VoyageQuote): number {
  return Math.max(quote.storm, quote.pirates, quote.seize, quote.fire, quote.wreck);
}

const lanes = new WeakMap<Engine, Map<string, Lane>>();

/** A sea lane never changes, so each is asked for once. */
export function laneOf(engine: Engine, from: PortId, to: PortId): Lane {
  let known = lanes.get(engine);
  if (!known) {
    known = new Map();
    lanes.set(engine, known);
  }
  const key = `${from}>${to}`;
  let lane = known.get(key);
  if (!lane) {
    lane = engine.call('lanePath', { from, to });
    known.set(key, lane);
  }
  return lane;
}

/** The lane's points in map drawing units, for an SVG polyline. */
export function lanePoints(lane: Lane): string {
  return lane.pts
    .map((p) => {
      const at = toDrawing(p.x, p.y);
      return `${at.x.toFixed(2)},${at.y.toFixed(2)}`;
    })
    .join(' ');
}

/** A name cut for a marker plate: whole up to `keep + 1` characters, else its first `keep` and "…". */
export function plateName(name: string, keep: number): string {
  const chars = [...name];
  return chars.length > keep + 1 ? `${chars.slice(0, keep).join('')}…` : name;
}
