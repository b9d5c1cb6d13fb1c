// The market's queries (prices are typed with the frame's calls): depth, tariffs, storages and trade quotes.
// Without `state` they answer for the live game.
import type { CargoLot, CargoMap, GameState, GoodId, PortId } from '../types';

export type TradeSide = 'buy' | 'sell';

export interface StorageRecord {
  /** "kontor" or "dock:{port}". */
  readonly holder: string;
  readonly port: PortId;
  readonly cargo: CargoMap;
  readonly cap: number;
  readonly used: number;
}

export interface TradeQuote {
  readonly port: PortId;
  readonly qty: number;
  readonly max: number;
  readonly unit: number;
  readonly sub: number;
  readonly tariff: number;
  readonly tax: number;
  readonly backed: number;
  readonly total: number;
  readonly rate: number;
  readonly held: CargoLot;
  readonly used: number;
  readonly cap: number;
  readonly after: number;
  readonly reason: string | null;
}

interface OnGame {
  readonly state?: GameState;
}

export interface MarketMethods {
  marketDepth: { params: OnGame & { port: PortId; good: GoodId }; result: number };
  tariffRate: { params: OnGame & { port: PortId }; result: number };
  depthStep: { params: { good: GoodId }; result: number };
  guaranteedMargin: { params: OnGame; result: number };
  storageAt: { params: OnGame & { port: PortId }; result: StorageRecord | null };
  quoteTrade: {
    params: OnGame & { holder: string; side: TradeSide; good: GoodId; qty: number; port?: PortId };
    result: TradeQuote;
  };
  transferMax: { params: OnGame & { direction: 'store' | 'load'; good: GoodId }; result: number };
}
