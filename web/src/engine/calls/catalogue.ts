// The world's catalogue as the engine lists it: ports, goods, ships, arms,
// levels, favour tiers, decrees and the rule constants. It never changes
// during a game, so screens read it once (`useCatalogue`).
import type { GoodId, PortId, Tone } from '../types';

export interface CataloguePort {
  readonly id: PortId;
  readonly name: string;
  readonly region: string;
  readonly ruler: string;
  readonly tariff: number;
  readonly imperial: boolean;
  readonly riskLabel: string;
  readonly x: number;
  readonly y: number;
  readonly flip: boolean;
  readonly storm: number;
  readonly pirates: number;
  readonly mods: Readonly<Record<GoodId, number>>;
  readonly note: string;
  readonly harbour: { readonly x: number; readonly y: number };
}

export interface CatalogueGood {
  readonly id: GoodId;
  readonly name: string;
  readonly abbr: string;
  readonly kind: string;
  readonly luxury: boolean;
  readonly material: boolean;
  readonly weight: number;
  readonly hue: string;
  readonly buy: number;
  readonly sell: number;
}

export interface CatalogueShipClass {
  readonly id: string;
  readonly name: string;
  readonly hold: number;
  readonly speed: number;
  readonly crew: number;
  readonly cost: number;
  readonly value: number;
  readonly gunPorts: number;
  readonly bays: number;
  readonly masts: number;
  readonly sturdy: number;
  readonly unlock: string;
}

export interface CatalogueArmsItem {
  readonly id: 'swords' | 'cannon' | 'powder';
  readonly name: string;
  readonly unit: string;
  readonly price: number;
  readonly lot: number;
  readonly note: string;
}

export interface CatalogueLevel {
  readonly id: string;
  readonly name: string;
  readonly margin: number;
  readonly note: string;
}

export interface FavourTierRow {
  readonly min: number;
  readonly name: string;
  readonly tariff: number;
  readonly note: string;
}

/** An effect row of a decree choice: label, figure, tone. */
export type DecreeRow = readonly [string, string, Tone];

export interface CatalogueDecree {
  readonly id: string;
  readonly title: string;
  readonly worst: string;
  readonly body: string;
  readonly choices: readonly {
    readonly id: string;
    readonly title: string;
    readonly body: string;
    readonly fx: readonly DecreeRow[];
  }[];
}

export interface Catalogue {
  readonly goods: readonly CatalogueGood[];
  readonly ports: readonly CataloguePort[];
  readonly happenings: readonly {
    readonly id: string;
    readonly name: string;
    readonly icon: string;
    readonly note: string;
    readonly fx: Readonly<Record<GoodId, number>>;
    readonly summary: string;
  }[];
  readonly seasons: readonly string[];
  readonly seasonNotes: readonly string[];
  readonly shipClasses: readonly CatalogueShipClass[];
  readonly shipNames: readonly string[];
  readonly arms: readonly CatalogueArmsItem[];
  /** Armourers by port, each with the arms it sells (in its own order) and their price factors. */
  readonly armourers: Readonly<Record<PortId, { readonly name: string; readonly sells: Readonly<Record<string, number>> }>>;
  readonly buildings: readonly {
    readonly id: string;
    readonly cat: string;
    readonly name: string;
    readonly gold: number;
    readonly mats: Readonly<Record<GoodId, number>>;
    readonly max: number;
    readonly effect: string;
    readonly desc: string;
    readonly roof: string;
    readonly wall: string;
  }[];
  readonly ranks: readonly string[];
  readonly rankNeeds: readonly (readonly string[])[];
  readonly shipyards: Readonly<Record<PortId, { readonly factor: number; readonly prices: Readonly<Record<string, number>> }>>;
  readonly decrees: readonly CatalogueDecree[];
  readonly favourTiers: readonly FavourTierRow[];
  readonly rivalHouses: readonly {
    readonly id: string;
    readonly name: string;
    readonly wealth: number;
    readonly favour: number;
    readonly growth: number;
  }[];
  readonly levels: readonly CatalogueLevel[];
  readonly travelDays: readonly (readonly number[])[];
  readonly constants: {
    readonly START_DAY: number;
    readonly FIRST_YEAR: number;
    readonly YEAR_DAYS: number;
    readonly SEASON_DAYS: number;
    readonly END_DAY: number;
    readonly END_YEAR: number;
    readonly DECREE_ANSWER_DAYS: number;
    readonly HOUSE_SIZE: number;
    readonly PROVISIONS: number;
    readonly KONTOR_STORAGE: number;
    readonly SHOP_STORAGE: number;
    readonly WEALTH_GOAL: number;
    readonly FAVOUR_GOAL: number;
    readonly DOCK_LOT: number;
    readonly DOCK_MAX: number;
    readonly LOAN_DAYS: number;
    readonly LOAN_MIN: number;
    readonly PAYMENT_DAYS: number;
    readonly POLICY_DAYS: number;
    readonly ONLINE_MARGIN: number;
    readonly PRICE_STEP_HOURS: number;
    readonly START_GOLD: number;
  };
}

export interface CatalogueMethods {
  catalogue: { params: Record<string, never>; result: Catalogue };
  favourTier: { params: { favour: number }; result: FavourTierRow };
}
