// Desk calls: all that the bank, insurer, decree and ledger screens show, in
// one answer each, on the live game (or `state` when given). Rates and shares
// come written ("5%"); amounts are gold, for formatGold.
import type { GameState, PortId, Tone } from '../types';

interface OnGame {
  readonly state?: GameState;
}

export interface PortName {
  readonly id: PortId;
  readonly name: string;
}

/** Why an action cannot be taken now, or null. */
type Reason = string | null;

export interface BankDesk {
  readonly port: PortName;
  readonly gold: number;
  readonly rate: string;
  readonly share: string;
  /** Days between interest charges, and a loan's whole term. */
  readonly period: number;
  readonly term: number;
  readonly valuation: number;
  readonly limit: number;
  readonly avail: number;
  readonly owed: number;
  readonly reason: Reason;
  readonly borrow: {
    /** The amount in use: the chosen amount held to what is available. */
    readonly amount: number;
    readonly interest: number;
    readonly min: number;
    readonly step: number;
    /** A quarter, a half and all of what is available. */
    readonly quick: readonly [number, number, number];
    readonly reason: Reason;
  };
  readonly loans: readonly LoanRow[];
  readonly banks: readonly { readonly port: PortName; readonly rate: string; readonly share: string; readonly here: boolean }[];
}

export interface LoanRow {
  readonly id: number;
  readonly port: PortName;
  readonly owed: number;
  readonly rate: string;
  readonly interest: number;
  readonly nextIn: number;
  readonly dueIn: number;
  /** What a repayment takes from today's treasury. */
  readonly repay: number;
  readonly full: boolean;
  readonly reason: Reason;
}

export interface InsurerDesk {
  readonly port: PortName;
  readonly gold: number;
  readonly period: number;
  readonly term: number;
  readonly offer: { readonly free: boolean; readonly text: string };
  readonly claims: readonly ClaimRow[];
  readonly claimsTotal: number;
  readonly ships: readonly InsuredShip[];
}

export interface ClaimRow {
  readonly id: number;
  readonly ship: string;
  readonly hazard: string;
  readonly loss: number;
  readonly pay: number;
}

export interface InsuredShip {
  readonly id: string;
  readonly name: string;
  readonly className: string;
  readonly classCost: number;
  readonly status: string;
  readonly dockedHere: boolean;
  readonly plan: {
    readonly cover: number;
    readonly insured: number;
    readonly left: number;
    readonly premium: number;
    readonly port: PortName;
    readonly daysLeft: number;
    readonly nextIn: number;
    readonly allPaid: boolean;
  } | null;
  readonly quotes: readonly CoverQuote[];
}

export interface CoverQuote {
  readonly cover: number;
  readonly insured: number;
  readonly premium: number;
  readonly first: number;
  readonly free: boolean;
  readonly reason: Reason;
}

export interface SeasonYear {
  readonly season: string;
  readonly year: number;
}

export interface DecreeDesk {
  readonly today: SeasonYear;
  readonly answerDays: number;
  readonly pending: PendingDecreeView | null;
  /** Newest first. */
  readonly history: readonly (SeasonYear & { readonly decree: string; readonly choice: string; readonly forced: boolean })[];
}

export interface PendingDecreeView {
  readonly id: string;
  readonly title: string;
  readonly body: string;
  /** The title of the choice the throne takes when no answer comes. */
  readonly worst: string;
  readonly daysLeft: number;
  readonly choices: readonly DecreeChoiceView[];
}

export interface DecreeChoiceView {
  readonly id: string;
  readonly title: string;
  readonly body: string;
  readonly fx: readonly { readonly label: string; readonly value: string; readonly tone: Tone }[];
  readonly reason: Reason;
}

export interface LedgerDesk {
  readonly endYear: number;
  readonly relaxed: boolean;
  /** The home port's name (Lumeth before a home is founded). */
  readonly home: string;
  readonly ranking: readonly LedgerRow[];
  readonly log: readonly {
    readonly id: number;
    readonly tone: Tone;
    readonly text: string;
    readonly season: string;
    readonly seasonDay: number;
    readonly year: number;
  }[];
  readonly goals: readonly { readonly label: string; readonly now: string; readonly ok: boolean }[];
  readonly valuation: {
    readonly gold: number;
    readonly cargo: number;
    readonly ships: number;
    readonly buildings: number;
    readonly debt: number;
    readonly total: number;
  };
  readonly contracts: readonly { readonly id: number; readonly title: string; readonly pay: number; readonly favour: number; readonly days: number }[];
  readonly mods: readonly {
    readonly label: string;
    /** The good's name in lower case. */
    readonly good: string;
    readonly up: boolean;
    readonly percent: number;
    /** null: every port. */
    readonly port: string | null;
    readonly days: number;
  }[];
  /** Days each decree licence or levy still runs, or null when it is not in force. */
  readonly flags: { readonly smuggle: number | null; readonly saltTax: number | null; readonly charter: number | null };
  /** Rank names by rank number. */
  readonly ranks: readonly string[];
}

export interface LedgerRow {
  readonly place: number;
  readonly id: string;
  readonly name: string;
  readonly you: boolean;
  readonly wealth: number;
  readonly rank: string;
  readonly favour: number;
  readonly tier: string;
}

export interface DeskMethods {
  bankDesk: { params: OnGame & { port: PortId; amount?: number }; result: BankDesk };
  insurerDesk: { params: OnGame & { port: PortId; hour?: number }; result: InsurerDesk };
  decreeDesk: { params: OnGame; result: DecreeDesk };
  ledgerDesk: { params: OnGame; result: LedgerDesk };
}
