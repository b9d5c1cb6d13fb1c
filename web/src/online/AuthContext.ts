// What the online session offers the screens (`useAuth`).
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { CloudStatus, OnlineConfig, OnlineUser } from '../engine/calls/online';

/** One entry of the shared ledger, as the service lists it. */
export interface LedgerDocument {
  readonly id: string;
  readonly ownerId: string;
  readonly version?: number;
  readonly data: {
    readonly house: string;
    readonly wealth: number;
    readonly favour: number;
    readonly rank: number;
    readonly day: number;
    readonly status?: string;
  };
}

export interface Auth {
  /** The start-up look for a stored sign-in has answered. */
  readonly ready: boolean;
  readonly user: OnlineUser | null;
  readonly config: OnlineConfig | null;
  readonly cloud: CloudStatus;
  /** The player security page on the service's website. */
  readonly securityPage: string;
  /** Resolves to a challenge token when an authenticator code is needed, else null (signed in). */
  readonly signIn: (email: string, password: string) => Promise<string | null>;
  readonly verifyMfa: (challengeToken: string, code: string) => Promise<void>;
  /** Saves once more, then signs out. */
  readonly signOut: () => Promise<void>;
  readonly saveNow: () => Promise<void>;
  /** Starts a fresh online voyage that replaces the cloud save. */
  readonly restart: () => void;
  // The service's message operations; each resolves to the answer's message.
  readonly register: (email: string, password: string, displayName: string) => Promise<string>;
  readonly verifyEmail: (token: string) => Promise<string>;
  readonly forgotPassword: (email: string) => Promise<string>;
  readonly resetPassword: (token: string, password: string) => Promise<string>;
  /** The shared ledger: the first entry of each house, in the service's order. */
  readonly readLedger: () => Promise<readonly LedgerDocument[]>;
}

export const AuthContext = createContext<Auth | null>(null);

export function useAuth(): Auth {
  const auth = useContext(AuthContext);
  if (!auth) throw new Error('useAuth must be used inside <AuthProvider>');
  return auth;
}
