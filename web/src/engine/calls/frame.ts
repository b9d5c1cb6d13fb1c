// Queries the game frame and the opening screens make of a game (the
// session's game unless `state` is given): the current ship and its hold,
// guidance, goals and the ledger, a ship's passage, prices at a port.
import type { GameState, GoodId, PortId, Ship } from '../types';

/** The game a query is about; without it, the engine's session game. */
interface OnGame {
  readonly state?: GameState;
}
interface OnShip extends OnGame {
  /** A ship id; the current ship when absent. */
  readonly shipId?: string;
}

export interface Goal {
  readonly label: string;
  readonly now: string;
  readonly ok: boolean;
}

export interface LedgerEntry {
  readonly id: string;
  readonly name: string;
  readonly wealth: number;
  readonly rank: number;
  readonly favour: number;
  readonly you: boolean;
}

export interface MarketPriceAnswer {
  readonly buy: number;
  readonly sell: number;
  readonly trend: number;
  readonly mult: number;
}

export interface FrameMethods {
  currentShip: { params: OnShip; result: Ship };
  holdUsed: { params: OnShip; result: number };
  holdCapacity: { params: OnShip; result: number };
  homePort: { params: OnGame; result: PortId };
  guidanceHint: { params: OnGame; result: string | null };
  goalList: { params: OnGame; result: readonly Goal[] };
  rivalRanking: { params: OnGame; result: readonly LedgerEntry[] };
  hoursToArrival: { params: OnShip & { readonly hour: number }; result: number };
  shipStatusLine: { params: OnShip & { readonly hour: number }; result: string };
  marketPrice: { params: OnGame & { readonly port: PortId; readonly good: GoodId }; result: MarketPriceAnswer };
  priceMultiplier: { params: OnGame & { readonly port: PortId; readonly good: GoodId }; result: number };
}
