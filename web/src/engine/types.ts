// The game as the engine writes it (the save format), read-only for screens.

export type PortId = string;
export type GoodId = string;
export type Tone = 'good' | 'bad' | 'neutral';
export type HazardKind = 'storm' | 'pirates' | 'fire' | 'wreck';

export interface CargoLot {
  readonly qty: number;
  readonly avg: number;
  readonly at?: PortId;
}
export type CargoMap = Readonly<Record<GoodId, CargoLot>>;

export interface Voyage {
  readonly from: PortId;
  readonly to: PortId;
  readonly depart: number;
  readonly arrive: number;
  readonly hazard: { readonly kind: HazardKind; readonly day: number } | null;
  readonly seize: boolean;
}

export interface Route {
  readonly good: GoodId;
  readonly buyAt: PortId;
  readonly sellAt: PortId;
}

export interface Policy {
  readonly cover: number;
  readonly insured: number;
  readonly left: number;
  readonly premium: number;
  readonly until: number;
  readonly next: number;
  readonly port: PortId;
}

export interface Ship {
  readonly id: string;
  readonly type: string;
  readonly name: string;
  readonly port: PortId;
  readonly voyage: Voyage | null;
  readonly contraband: number;
  readonly route: Route | null;
  readonly lentUntil: number;
  readonly arms: { readonly swords: number; readonly cannon: number; readonly powder: number };
  readonly cargo: CargoMap;
  readonly policy?: Policy | null;
  readonly freeUsed?: number;
}

export interface LogEntry {
  readonly id: number;
  readonly day: number;
  readonly tone: Tone;
  readonly text: string;
  readonly alert?: boolean;
}

export type SeaEvent =
  | { readonly kind: 'storm'; readonly shipId: string; readonly loss: number; readonly delay: number }
  | {
      readonly kind: 'pirates';
      readonly shipId: string;
      readonly toll: number;
      readonly win: number;
      readonly loss: number;
      readonly guns: number;
    }
  | { readonly kind: 'notice'; readonly title: string; readonly body: string; readonly scene?: HazardKind; readonly sunk?: boolean };

export interface GameState {
  readonly v: 2;
  readonly seed: number;
  readonly mode: 'normal' | 'relaxed';
  readonly level: string;
  readonly online: boolean;
  readonly status: 'playing' | 'won' | 'lost' | 'ended';
  readonly lossReason: string;
  readonly endless: boolean;
  readonly gold: number;
  readonly favour: number;
  readonly day: number;
  readonly speed: 0 | 1 | 2 | 3;
  readonly resume: 1 | 2 | 3;
  readonly home: PortId | null;
  readonly view: PortId;
  readonly shipId: string;
  readonly ships: readonly Ship[];
  readonly kontor: CargoMap;
  readonly built: Readonly<Record<string, number>>;
  readonly docks: Readonly<Record<PortId, { readonly cap: number; readonly cargo: CargoMap }>>;
  readonly houses: readonly { readonly rank: number; readonly met: number; readonly sat: number }[];
  readonly debt: Readonly<Record<GoodId, number>>;
  readonly purse: number;
  readonly depth: Readonly<Record<string, number>>;
  readonly mods: readonly {
    readonly good: GoodId;
    readonly port?: PortId;
    readonly mult: number;
    readonly until: number;
    readonly label: string;
  }[];
  readonly step: number;
  readonly flags: { readonly smuggle: number; readonly saltTax: number; readonly charter: number };
  readonly decree: { readonly id: string; readonly arrived: number; readonly seen: boolean } | null;
  readonly nextDecree: number;
  readonly decreeCount: number;
  readonly history: readonly { readonly id: string; readonly choice: string; readonly day: number; readonly forced: boolean }[];
  readonly contracts: readonly {
    readonly id: number;
    readonly title: string;
    readonly good: GoodId;
    readonly qty: number;
    readonly port: PortId;
    readonly deadline: number;
    readonly pay: number;
    readonly favour: number;
    readonly fail: number;
  }[];
  readonly nextContract: number;
  readonly events: readonly SeaEvent[];
  readonly claims: readonly {
    readonly id: number;
    readonly ship: string;
    readonly kind: HazardKind;
    readonly day: number;
    readonly loss: number;
    readonly pay: number;
  }[];
  readonly scenes: readonly {
    readonly id: number;
    readonly kind: HazardKind;
    readonly shipId: string;
    readonly name: string;
    readonly x: number;
    readonly y: number;
    readonly day: number;
    readonly sunk: boolean;
  }[];
  readonly loans: readonly {
    readonly id: number;
    readonly port: PortId;
    readonly owed: number;
    readonly rate: number;
    readonly due: number;
    readonly next: number;
  }[];
  readonly rivals: readonly {
    readonly id: string;
    readonly name: string;
    readonly wealth: number;
    readonly favour: number;
    readonly next: number;
  }[];
  readonly nextWorld: number;
  readonly debtDays: number;
  readonly activity: Readonly<Record<PortId, { readonly id: string; readonly until: number }>>;
  readonly log: readonly LogEntry[];
  readonly logId: number;
  readonly tut: {
    readonly soldSilk: boolean;
    readonly sailed: boolean;
    readonly soldSpice: boolean;
    readonly decree: boolean;
  };
}

/** An action handed to the reducer; its fields are checked by the engine. */
export interface Action {
  readonly type: string;
  readonly [field: string]: string | number | boolean | null | object | undefined;
}

export interface CalendarDate {
  readonly year: number;
  readonly season: number;
  readonly seasonDay: number;
}
