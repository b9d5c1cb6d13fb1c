// The shared ledger for a screen that shows it: read when the screen opens and
// again whenever the signed-in player changes; an answer that comes after the
// screen closed is dropped.
import { useEffect, useRef, useState } from 'preact/hooks';
import { useAuth, type LedgerDocument } from './AuthContext';

export interface SharedLedger {
  /** Nothing until the first answer. */
  readonly entries: readonly LedgerDocument[] | null;
  /** The last read's failure, or empty. */
  readonly error: string;
}

export function useSharedLedger(): SharedLedger {
  const { readLedger, user } = useAuth();
  const read = useRef(readLedger);
  read.current = readLedger;
  const [ledger, setLedger] = useState<SharedLedger>({ entries: null, error: '' });
  const player = user?.id ?? null;
  useEffect(() => {
    let open = true;
    read.current().then(
      (entries) => {
        if (open) setLedger({ entries, error: '' });
      },
      (failure: unknown) => {
        const error = (failure instanceof Error && failure.message) || 'Could not load the ledger.';
        if (open) setLedger((old) => ({ entries: old.entries, error }));
      },
    );
    return () => {
      open = false;
    };
  }, [player]);
  return ledger;
}
