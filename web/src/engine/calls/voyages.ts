// Ships and voyages: quotes, positions, lanes, whether a ship can sail, her firepower;
// and the voyages kept on the device (below).
// Without `shipId` they answer for the current ship; without `state`, for the live game.
import type { GameState, PortId } from '../types';
import type { RuntimeAnswer, RuntimeEffect } from './runtime';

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

// ---------------------------------------------------------------------------
// Voyages kept on the device: the one being played (under the runtime's own
// storage keys) and up to seven more beside it, the backups of an offline
// voyage, and voyage files. The page reads and writes storage and renders;
// every rule (what is listed, what is refused and why) is the engine's.
// A refusal is an engine error (EngineError) whose message is the reason to
// show; nothing was changed and no effect is to be performed.

/** Storage as the page read it: each key `voyages.keys` lists, null when absent. */
export type StoredKeys = Readonly<Record<string, string | null>>;

export interface VoyageStorageKeys {
  /** The keys of the voyage being played (its save, its hour, and any more a voyage has). */
  readonly current: readonly string[];
  /** One key per kept voyage, slot 1 first. */
  readonly slots: readonly string[];
  /** The backups of the voyage being played. */
  readonly backups: readonly string[];
  /** Every key above, for reading storage in one pass. */
  readonly all: readonly string[];
}

/** What the title screen shows of one voyage. */
export interface VoyageFacts {
  /** The player's house. */
  readonly house: string;
  /** The flagship's name. */
  readonly ship: string;
  /** Home port's id and name; null before a home port was chosen. */
  readonly home: string | null;
  readonly homeName: string | null;
  /** The date in game as the status bar writes it: "Spring · Year 1". */
  readonly date: string;
  /** "Day 8 of 30". */
  readonly seasonDay: string;
  readonly day: number;
  /** The valuation total, rounded. */
  readonly wealth: number;
  /** The wealth as the game writes amounts ("12,400"). */
  readonly wealthText: string;
  readonly mode: 'normal' | 'relaxed';
  readonly level: string;
  readonly online: boolean;
  readonly status: string;
}

export type VoyageEntry =
  | ({
      /** 0: the voyage being played; 1..7: a kept voyage's slot. */
      readonly slot: number;
      readonly current: boolean;
      readonly broken: null;
      /** The host's wall-clock time (ms) it was last played; for the current voyage, `playedAt`. */
      readonly lastPlayed: number | null;
    } & VoyageFacts)
  | {
      readonly slot: number;
      readonly current: false;
      /** Why the kept voyage cannot be opened; it can only be deleted. */
      readonly broken: string;
      readonly lastPlayed: number | null;
    };

export interface VoyageList {
  /** The voyage being played first (absent while the game is the untouched start-up one), then the kept ones by slot. */
  readonly voyages: readonly VoyageEntry[];
  /** At most this many voyages, the one being played included. */
  readonly max: number;
  /** Why a new voyage (or an opened file) cannot be started now, or null. */
  readonly newRefused: string | null;
}

export interface BackupEntry {
  /** Names the backup for `voyages.goBack`. */
  readonly id: string;
  /** "Start of the week" or "Start of the season". */
  readonly label: string;
  readonly date: string;
  readonly seasonDay: string;
  readonly day: number;
  readonly wealth: number;
  readonly wealthText: string;
}

export interface BackupList {
  /** Newest first. */
  readonly backups: readonly BackupEntry[];
  /** Why this voyage cannot go back (an online voyage), or null. */
  readonly refused: string | null;
}

/** A runtime answer that replaced the voyage being played: the whole new game comes with it. */
export type VoyageAnswer = RuntimeAnswer & { readonly state: NonNullable<RuntimeAnswer['state']> };

/** Parameters of a call that replaces the voyage being played. */
interface Replacing {
  /** Storage as read for `voyages.keys().all`. */
  readonly storage: StoredKeys;
  /** The host's wall-clock time, Date.now(): when the voyage put aside was last played. */
  readonly playedAt: number;
  /** The runtime's clock, as for `runtime.*` (performance.now()). */
  readonly now: number;
  readonly saveAside?: boolean;
}

export interface KeptVoyagesMethods {
  'voyages.keys': { params: Record<string, never>; result: VoyageStorageKeys };
  'voyages.list': { params: { storage: StoredKeys; playedAt: number }; result: VoyageList };
  /** Continues a kept voyage: the one being played takes its slot. */
  'voyages.switch': { params: Replacing & { slot: number }; result: VoyageAnswer };
  /** A new voyage (as the `reset` action); the one being played moves to a free slot. */
  'voyages.new': {
    params: Replacing & { seed: number; mode?: 'normal' | 'relaxed'; level?: string };
    result: VoyageAnswer;
  };
  /** Deletes a kept voyage (never the one being played). */
  'voyages.delete': { params: { slot: number; storage: StoredKeys }; result: { readonly effects: readonly RuntimeEffect[] } };
  'voyages.backups': { params: { storage: StoredKeys }; result: BackupList };
  /** Goes back to a backup of the voyage being played (offline voyages only). */
  'voyages.goBack': { params: Omit<Replacing, 'playedAt'> & { id: string }; result: VoyageAnswer };
  /** The voyage being played as a file's text, and a name to offer for it. */
  'voyages.writeFile': { params: { storage: StoredKeys }; result: { readonly text: string; readonly name: string } };
  /** Checks a file's text without changing anything: what it holds, or an error with the reason. */
  'voyages.readFile': { params: { text: string }; result: VoyageFacts };
  /** Opens a voyage file as an offline voyage; the one being played moves to a free slot. */
  'voyages.openFile': { params: Replacing & { text: string }; result: VoyageAnswer };
  /** The digest of the live game (its save text), as `quaymark-engine --replay` prints it. */
  'voyages.digest': { params: Record<string, never>; result: { readonly digest: string } };
}
