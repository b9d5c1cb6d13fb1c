// Ships and voyages: quotes, positions, lanes, whether a ship can sail, her firepower.
// Without `shipId` they answer for the current ship; without `state`, for the live game.
import type { GameState, PortId } from '../types';

export interface VoyageQuote {
  readonly days: number;
  readonly storm: number;
  readonly pirates: number;
  readonly fire: number;
  readonly wreck: number;
  readonly seize: number;
  /** Why the ship cannot sail there now, or null. */
  readonly blocked: string | null;
}

export interface ShipPosition {
  /** Percent of the world map's width and height. */
  readonly x: number;
  readonly y: number;
  /** Heading west: the ship picture faces west, so it is drawn as it is. */
  readonly west: boolean;
}

interface OnShip {
  readonly state?: GameState;
  readonly shipId?: string;
}

/** A sea lane: its points in percent of the map, and the share of its length reached at each. */
export interface Lane {
  readonly pts: readonly { readonly x: number; readonly y: number }[];
  readonly at: readonly number[];
  readonly len: number;
}

export interface VoyagesMethods {
  lanePath: { params: { from: PortId; to: PortId }; result: Lane };
  voyageQuote: { params: OnShip & { to: PortId }; result: VoyageQuote };
  shipPosition: { params: OnShip & { hour: number }; result: ShipPosition };
  shipAvailable: { params: OnShip; result: boolean };
  /** Sailing with the Admiral's fleet. */
  shipLent: { params: OnShip; result: boolean };
  firepower: { params: OnShip; result: number };
}
