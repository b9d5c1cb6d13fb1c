// Where the shared ledger of all players is read from, and who reads it:
// the online client, anonymously when nobody is signed in.
import { useMemo, useRef } from 'preact/hooks';
import { useAuth } from '../../online/AuthContext';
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

export function useSharedLedgerSource(): SharedLedgerSource {
  const { readLedger, user } = useAuth();
  const read = useRef(readLedger);
  read.current = readLedger;
  const userId = user?.id ?? null;
  // A new reader on sign-in and sign-out only, so the list is read again then
  // and not on every change of the online session.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const load = useMemo(() => () => read.current(), [userId]);
  return useMemo(() => ({ load, userId }), [load, userId]);
}
