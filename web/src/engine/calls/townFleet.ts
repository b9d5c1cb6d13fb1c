// Calls the town, fleet, ship, shipyard and dock screens ask: the quarter,
// the fleet's checks and quotes, storage and the port's trade. Voyage quotes,
// whether a ship can sail, firepower, tariffs, storages and happenings are
// typed with the market's, voyages' and world's calls.
import type { CargoMap, GameState, GoodId, PortId } from '../types';

// Voyage quotes, storages and city happenings are typed with the map's and
// the market's calls; these screens read the same records.
export type { StorageRecord } from './market';
export type { VoyageQuote } from './voyages';
export type { CityActivity } from './world';

type StateParam = { readonly state?: GameState };
type ShipParam = StateParam & { readonly shipId?: string };
type PortParam = StateParam & { readonly port: PortId };

export interface ArmsQuote {
  readonly price: number;
  readonly have: number;
  readonly cap: number;
  readonly max: number;
  readonly reason: string | null;
}
export interface TradeHighlight {
  readonly good: GoodId;
  readonly name: string;
  readonly price: string;
}
export interface QuarterRank {
  readonly rank: string;
  readonly houses: number;
  readonly people: number;
  readonly needs: readonly { readonly label: string; readonly ok: boolean }[];
  readonly status: string;
}

export interface TownFleetMethods {
  winChance: { params: ShipParam; result: number };
  readyGuns: { params: ShipParam; result: number };
  armsQuote: { params: ShipParam & { readonly item: string }; result: ArmsQuote };
  armsCapacity: { params: ShipParam & { readonly item: string }; result: number };
  armsSoldAt: { params: { readonly item: string }; result: string };
  armourerPorts: { params: Record<string, never>; result: readonly PortId[] };
  shipPurchaseCheck: { params: PortParam & { readonly ship: string }; result: string | null };
  /** The house meets the class's own demand (Kontor level, Burghers, Patricians and favour). */
  shipUnlocked: { params: { readonly ship: string }; result: boolean };
  routeQuote: {
    params: StateParam & { readonly good: GoodId; readonly buyAt: PortId; readonly sellAt: PortId };
    result: { readonly profit: number; readonly hours: number; readonly reason: string | null };
  };
  wageBill: { params: StateParam; result: number };
  taxIncome: { params: StateParam; result: number };
  kontorLevel: { params: StateParam; result: number };
  storageCapacity: { params: StateParam; result: number };
  cargoWeight: { params: { readonly cargo: CargoMap }; result: number };
  buildCheck: {
    params: StateParam & { readonly id: string };
    result: { readonly reason: string | null; readonly missing: Readonly<Record<GoodId, number>> };
  };
  quarterRanks: { params: StateParam; result: readonly QuarterRank[] };
  tradeHighlights: {
    params: PortParam;
    result: { readonly dear: readonly TradeHighlight[]; readonly cheap: readonly TradeHighlight[] };
  };
  insurerOffer: { params: PortParam; result: { readonly free: boolean; readonly off: number; readonly text: string } };
  bankTerms: { params: { readonly port: PortId }; result: { readonly rate: number; readonly share: number } };
  totalOwed: { params: StateParam; result: number };
  dockCapacity: { params: PortParam; result: number };
  dockLotPrice: { params: { readonly port: PortId }; result: number };
  dockCheck: { params: PortParam; result: string | null };
}
