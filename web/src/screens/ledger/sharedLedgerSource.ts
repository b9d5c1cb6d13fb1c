// Where the shared ledger of all players is read from, and who reads it.
//
// The one seam between this screen and the online client: until the client
// is wired in here, every read fails as a read fails when the game server
// cannot be reached, and nobody is signed in.
import type { SharedLedgerEntry } from './SharedLedger';

export interface SharedLedgerSource {
  /**
   * Reads the shared ledger; rejects with an error whose message is shown. The
   * ledger is read again whenever this function or `userId` changes, so it must
   * keep its identity between renders.
   */
  readonly load: () => Promise<readonly SharedLedgerEntry[]>;
  /** The signed-in player's id, or null when nobody is signed in. */
  readonly userId: string | null;
}

const UNREACHABLE = 'Could not reach the game server. Check your connection and try again.';

function readNothing(): Promise<readonly SharedLedgerEntry[]> {
  return Promise.reject(new Error(UNREACHABLE));
}

const OFFLINE: SharedLedgerSource = { load: readNothing, userId: null };

export function useSharedLedgerSource(): SharedLedgerSource {
  return OFFLINE;
}
