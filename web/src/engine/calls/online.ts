// The online session held in the engine. Every input names the clock (`now`,
// milliseconds) and is answered with the effects the host performs and the
// view the screens show; operations that finish later also give `op`, the
// number their "settle" effect carries.
import type { Action, GameState } from '../types';

export interface OnlineUser {
  readonly id: string;
  readonly email: string;
  readonly displayName: string;
}

/** The service's settings, with their defaults filled in. */
export interface OnlineConfig {
  readonly passwordMinLength: number;
  readonly allowRegistration: boolean;
}

export type CloudPhase = 'off' | 'checking' | 'idle' | 'saving' | 'saved' | 'error';

export interface CloudStatus {
  readonly phase: CloudPhase;
  readonly at?: number;
  readonly error?: string;
}

/** The two voyages of the choice dialog, as "{season}, Year {year}" and "{wealth} wealth". */
export interface CloudChoice {
  readonly cloud: { readonly date: string; readonly wealth: string };
  readonly device: { readonly date: string; readonly wealth: string };
}

export interface OnlineView {
  readonly ready: boolean;
  readonly user: OnlineUser | null;
  readonly config: OnlineConfig | null;
  readonly cloud: CloudStatus;
  readonly choice: CloudChoice | null;
  readonly securityPage: string;
}

export type OnlineEffect =
  | {
      readonly type: 'request';
      readonly id: number;
      readonly method: string;
      readonly url: string;
      readonly headers: Readonly<Record<string, string>>;
      readonly body?: string;
      readonly keepAlive: boolean;
    }
  | { readonly type: 'store'; readonly key: string; readonly value: string }
  | { readonly type: 'remove'; readonly key: string }
  | { readonly type: 'notice'; readonly text: string }
  | { readonly type: 'dispatch'; readonly action: Action }
  | { readonly type: 'timer'; readonly name: string; readonly every: number | null }
  | {
      readonly type: 'settle';
      readonly op: number;
      readonly value?: unknown;
      readonly error?: { readonly message: string; readonly status: number };
    };

export interface OnlineAnswer {
  readonly effects: readonly OnlineEffect[];
  readonly view: OnlineView;
}
export interface OnlineOperation extends OnlineAnswer {
  readonly op: number;
}

interface Now {
  readonly now: number;
}

export interface OnlineAddresses {
  readonly apiBase: string;
  readonly project: string;
  readonly website: string;
  readonly securityPage: string;
}

/** How the account screen speaks of a voyage. */
export interface VoyageNote {
  readonly online: boolean;
  /** "{season}, Year {year}" */
  readonly date: string;
  /** The valuation total, rounded, by formatGold. */
  readonly wealth: string;
  /** The difficulty level's name. */
  readonly level: string;
  readonly relaxed: boolean;
  /** The guaranteed margin of every online voyage, as "6%". */
  readonly margin: string;
}

export interface OnlineMethods {
  'online.voyage': { params: { readonly state?: GameState }; result: VoyageNote };
  'online.addresses': { params: Record<string, never>; result: OnlineAddresses };
  'online.start': {
    params: Now & {
      readonly storage: Readonly<Record<string, string>>;
      readonly apiBase?: string;
      readonly project?: string;
      readonly website?: string;
    };
    result: OnlineAnswer;
  };
  'online.answer': {
    params: Now & { readonly id: number } & (
        | { readonly status: number; readonly body: string }
        | { readonly unreachable: true }
      );
    result: OnlineAnswer;
  };
  'online.timer': { params: Now & { readonly name: string }; result: OnlineAnswer };
  'online.hidden': { params: Now; result: OnlineAnswer };
  'online.view': { params: Now; result: OnlineAnswer };
  'online.signIn': { params: Now & { readonly email: string; readonly password: string }; result: OnlineOperation };
  'online.verifyMfa': { params: Now & { readonly challengeToken: string; readonly code: string }; result: OnlineOperation };
  'online.signOut': { params: Now; result: OnlineOperation };
  'online.saveNow': { params: Now; result: OnlineOperation };
  'online.restart': { params: Now; result: OnlineAnswer };
  'online.choose': { params: Now & { readonly keep: 'cloud' | 'device' }; result: OnlineAnswer };
  'online.ledger': { params: Now; result: OnlineOperation };
  'online.register': {
    params: Now & { readonly email: string; readonly password: string; readonly displayName: string };
    result: OnlineOperation;
  };
  'online.verifyEmail': { params: Now & { readonly token: string }; result: OnlineOperation };
  'online.forgotPassword': { params: Now & { readonly email: string }; result: OnlineOperation };
  'online.resetPassword': { params: Now & { readonly token: string; readonly password: string }; result: OnlineOperation };
}
