// What the market screen shows, worked out from the live game and the
// player's choices on the ticket. Every price, limit and refusal is the
// engine's; this only decides whose order it is and which quote is shown.
import type { Engine } from '../../engine/engine';
import type { CatalogueGood as GoodDef } from '../../engine/calls/catalogue';
import type { StorageRecord, TradeQuote, TradeSide } from '../../engine/calls/market';
import type { VoyageQuote } from '../../engine/calls/voyages';
import type { CargoMap, GameState, GoodId, PortId, Ship } from '../../engine/types';
import type { CatalogueIndex } from '../../components/catalogueIndex';

export type OrderSide = TradeSide | 'move';
export type GoodsFilter = 'all' | 'hold' | 'lux' | 'staple' | 'mat';

/** The player's own values on the ticket; they start afresh each visit. */
export interface TicketChoices {
  readonly good: GoodId;
  readonly side: OrderSide;
  /** Units asked for: a whole number, 0 or more. */
  readonly typed: number;
  readonly filter: GoodsFilter;
  readonly storageWanted: boolean;
}

/** A ship docked here, or the storage, that could take this order. */
export interface Candidate {
  readonly holder: string;
  readonly name: string;
  readonly description: string;
  readonly isStorage: boolean;
  readonly quote: TradeQuote;
}

export interface MarketModel {
  readonly port: PortId;
  readonly ship: Ship;
  readonly good: GoodDef;
  readonly storage: StorageRecord | null;
  readonly atHome: boolean;
  readonly storageMode: boolean;
  readonly holder: string;
  readonly holderName: string;
  /** What the trading holder carries. */
  readonly cargo: CargoMap;
  readonly shipAvailable: boolean;
  readonly browsing: boolean;
  readonly movePossible: boolean;
  readonly side: OrderSide;
  readonly voyage: VoyageQuote;
  readonly mainQuote: TradeQuote;
  readonly candidates: readonly Candidate[];
  readonly shown: TradeQuote;
  readonly moveLimit: number;
  readonly upper: number;
  readonly qty: number;
  readonly costBasis: number;
  readonly profit: number;
  readonly belowUsual: number;
  readonly spaceAfter: number;
}

/** The first choices of a visit: the good the ship screen handed over, else silk. */
export function openingChoices(ship: Ship, selling: GoodId | null): TicketChoices {
  const handed = selling !== null && (ship.cargo[selling]?.qty ?? 0) > 0 ? selling : null;
  const holdsSilk = (ship.cargo['silk']?.qty ?? 0) > 0;
  return {
    good: handed ?? 'silk',
    side: handed !== null || holdsSilk ? 'sell' : 'buy',
    typed: handed !== null ? (ship.cargo[handed]?.qty ?? 0) : 10,
    filter: 'all',
    storageWanted: false,
  };
}

export function marketModel(
  engine: Engine,
  catalogue: CatalogueIndex,
  game: GameState,
  choices: TicketChoices,
): MarketModel {
  const port = game.view;
  const ship = engine.call('currentShip', {});
  const good = catalogue.good(choices.good);
  const storage = engine.call('storageAt', { port });
  const atHome = port === engine.call('homePort', {});
  const storageMode = choices.storageWanted && storage !== null;
  const shipAvailable = engine.call('shipAvailable', { shipId: ship.id });
  const dockedHere = shipAvailable && ship.port === port;
  const browsing = !storageMode && shipAvailable && ship.port !== port;
  const movePossible = storage !== null && dockedHere;
  const side: OrderSide = choices.side === 'move' && !movePossible ? 'sell' : choices.side;
  const quoteSide: TradeSide = side === 'buy' ? 'buy' : 'sell';
  const holder = storageMode && storage ? storage.holder : ship.id;
  const voyage = engine.call('voyageQuote', { shipId: ship.id, to: port });
  const mainQuote = engine.call('quoteTrade', {
    holder,
    side: quoteSide,
    good: good.id,
    qty: choices.typed,
    ...(storageMode ? {} : { port }),
  });

  const candidates: Candidate[] = [];
  if (side !== 'move') {
    const offered: Candidate[] = [];
    for (const other of game.ships) {
      if (other.port !== port || !engine.call('shipAvailable', { shipId: other.id })) continue;
      offered.push({
        holder: other.id,
        name: other.name,
        description: catalogue.shipClasses.find((c) => c.id === other.type)?.name ?? other.type,
        isStorage: false,
        quote: engine.call('quoteTrade', { holder: other.id, side: quoteSide, good: good.id, qty: choices.typed, port }),
      });
    }
    if (storage) {
      offered.push({
        holder: storage.holder,
        name: 'Dock storage',
        description: atHome ? 'Kontor and shops' : `Your storage at ${catalogue.port(port).name}`,
        isStorage: true,
        quote: engine.call('quoteTrade', { holder: storage.holder, side: quoteSide, good: good.id, qty: choices.typed }),
      });
    }
    for (const c of offered) {
      if (c.quote.reason !== null) continue;
      if (quoteSide === 'sell' && c.quote.held.qty <= 0) continue;
      candidates.push(c);
    }
  }

  const shown = shownQuote(candidates, holder) ?? mainQuote;
  const moveLimit = movePossible
    ? Math.max(0, engine.call('transferMax', { direction: storageMode ? 'load' : 'store', good: good.id }))
    : 0;
  const upper = side === 'move' ? moveLimit : shown.max;
  const qty = side === 'move' ? Math.min(Math.max(choices.typed, 0), moveLimit) : shown.qty;
  const costBasis = shown.held.avg * qty;
  return {
    port,
    ship,
    good,
    storage,
    atHome,
    storageMode,
    holder,
    holderName: storageMode ? 'the dock storage' : ship.name,
    cargo: storageMode && storage ? storage.cargo : ship.cargo,
    shipAvailable,
    browsing,
    movePossible,
    side,
    voyage,
    mainQuote,
    candidates,
    shown,
    moveLimit,
    upper,
    qty,
    costBasis,
    profit: shown.total - costBasis,
    belowUsual: 1 - engine.call('marketDepth', { port, good: good.id }),
    spaceAfter: side === 'move' ? shown.used - qty * good.weight : shown.after,
  };
}

/** The trading holder's quote when it can trade, else the candidate that can trade the most. */
function shownQuote(candidates: readonly Candidate[], holder: string): TradeQuote | null {
  if (candidates.length === 0) return null;
  const own = candidates.find((c) => c.holder === holder);
  if (own && own.quote.max > 0) return own.quote;
  let best = candidates[0]!;
  for (const c of candidates) if (c.quote.max > best.quote.max) best = c;
  return best.quote;
}

/** The largest quantity any candidate was quoted: what the holder picker offers. */
export function largestCandidateQty(candidates: readonly Candidate[]): number {
  return candidates.reduce((most, c) => Math.max(most, c.quote.qty), 0);
}
