// The trade advisor: runs from the current ship's port and what to do with her cargo.
// Without `state` it answers for the live game.
import type { GameState, GoodId, PortId } from '../types';
import type { VoyageQuote } from './voyages';

export interface AdvisedRun {
  readonly good: GoodId;
  readonly to: PortId;
  /** Units that fit her free hold and the treasury. */
  readonly qty: number;
  /** Gold paid here, tariff included. */
  readonly cost: number;
  /** Gold they would fetch there at today's prices, after tariff and tax. */
  readonly fetch: number;
  readonly profit: number;
  readonly perDay: number;
  /** Days and dangers of the passage for her class. */
  readonly voyage: VoyageQuote;
  /** The silk would be contraband, or contraband is aboard already. */
  readonly contraband: boolean;
  /** The salt tax is taken where she sells. */
  readonly saltTax: boolean;
}

export interface CargoAdvice {
  readonly good: GoodId;
  readonly qty: number;
  /** Gold the lot fetches here. */
  readonly here: number;
  /** The port that pays most for it, or null when she can sail nowhere. */
  readonly best: PortId | null;
  readonly there: number;
  readonly days: number;
  /** there − here: carrying pays when above 0. */
  readonly difference: number;
  readonly contraband: boolean;
}

export interface TradeAdvice {
  readonly shipId: string;
  readonly port: PortId;
  /** Why there is no advice now, or null. */
  readonly reason: string | null;
  /** Up to five runs, most profit per day first. */
  readonly best: readonly AdvisedRun[];
  readonly cargo: readonly CargoAdvice[];
  /** Every run, when asked with `all`. */
  readonly runs?: readonly AdvisedRun[];
}

export interface AdvisorMethods {
  adviseTrades: { params: { readonly state?: GameState; readonly all?: boolean }; result: TradeAdvice };
}
