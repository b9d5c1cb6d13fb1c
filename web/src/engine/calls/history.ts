// The live voyage's history: fortunes by day, notable moments, the records of
// ships and goods, and the chronicle told when the voyage ends. The engine
// records every action the runtime applies; these calls only read.
import type { GoodId } from '../types';

export interface HistoryHouse {
  readonly id: string;
  readonly name: string;
  /** The player's house, always first. */
  readonly player: boolean;
}

/**
 * Samples by day. Each day is kept for a season, then every third day for a
 * year, then one day in fifteen (one in sixty beyond four years), so `days`
 * is not evenly spaced: draw against it, not against the index.
 */
export interface Fortunes {
  readonly houses: readonly HistoryHouse[];
  /** Day numbers, the x axis, oldest first. */
  readonly days: readonly number[];
  /** The game's own date text for each day ("Day 3 of Spring, Year 14"). */
  readonly dates: readonly string[];
  /** Per house (in the order of `houses`), per day: the player's valuation total, each rival's wealth. */
  readonly wealth: readonly (readonly number[])[];
  /** The player's, per day. */
  readonly gold: readonly number[];
  readonly fleet: readonly number[];
  readonly favour: readonly number[];
  readonly population: readonly number[];
}

/** "year": the last 120 days up to today; "voyage": from the history's first day. */
export type FortunesRange = 'year' | 'voyage';

export type MomentKind =
  | 'home'
  | 'shipBought'
  | 'shipLost'
  | 'sale' // the largest sale so far (only the newest stands)
  | 'storm'
  | 'pirates'
  | 'decree'
  | 'rank' // the house rose to Burghers or Patricians
  | 'place' // the house rose on the ledger
  | 'goal'
  | 'end';

export interface Moment {
  readonly day: number;
  readonly date: string;
  readonly kind: MomentKind;
  /** A short line in the game's voice, written by the engine. */
  readonly text: string;
}

interface Dated {
  readonly day: number;
  readonly date: string;
  readonly text: string;
}
/** The sale with the largest profit. */
export type BestTrade = Dated & { readonly profit: number };
/** The sale that brought the most gold. */
export type LargestSale = Dated & { readonly gold: number };
/** The storm whose lost cargo cost the most (a sheltered storm costs nothing and is not counted). */
export type WorstStorm = Dated & { readonly loss: number };

/**
 * Profit of a sale: the gold it brought less what the units sold cost to buy
 * (their lot's average price, tariffs and taxes included). A ship's profit is
 * that of the sales from its hold; a good's counts every sale of it, from a
 * hold, the Kontor or a dock. Cargo lost at sea is not a sale and not counted.
 */
export interface ShipRecord {
  readonly id: string;
  readonly name: string;
  readonly profit: number;
  /** Voyages completed (arrivals). */
  readonly voyages: number;
  /** Wrecked: no longer in the fleet. */
  readonly lost: boolean;
}

export interface GoodProfit {
  readonly good: GoodId;
  readonly name: string;
  readonly profit: number;
}

export interface Records {
  /** Every ship the house has had, in the order they joined the fleet. */
  readonly ships: readonly ShipRecord[];
  /** Goods ever sold, in catalogue order. */
  readonly goods: readonly GoodProfit[];
  readonly bestTrade: BestTrade | null;
  readonly largestSale: LargestSale | null;
  readonly worstStorm: WorstStorm | null;
}

export interface RankingEntry {
  readonly id: string;
  readonly name: string;
  readonly wealth: number;
  /** Place on the ledger, 1 to 4. */
  readonly rank: number;
  readonly player: boolean;
}

export interface Chronicle {
  /** How the voyage ended; null while it is still being played. */
  readonly outcome: 'won' | 'lost' | 'closed' | null;
  readonly title: string;
  /** The date of the history's first day and of today. */
  readonly began: string;
  readonly closed: string;
  readonly fortunes: Fortunes;
  readonly moments: readonly Moment[];
  readonly bestTrade: BestTrade | null;
  readonly worstStorm: WorstStorm | null;
  /** Richest first. */
  readonly ranking: readonly RankingEntry[];
}

export interface HistoryMethods {
  'history.fortunes': { params: { range?: FortunesRange }; result: Fortunes };
  'history.moments': { params: Record<string, never>; result: { readonly moments: readonly Moment[] } };
  'history.records': { params: Record<string, never>; result: Records };
  'history.chronicle': { params: Record<string, never>; result: Chronicle };
}
