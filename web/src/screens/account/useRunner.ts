// Every action started from the account screen runs through one wrapper: busy
// while it runs, and its failure's message (or a fallback) as the error.
import { useCallback, useState } from 'preact/hooks';
import { FALLBACK_ERROR } from './accountTexts';

export interface Runner {
  readonly busy: boolean;
  readonly error: string;
  readonly setError: (error: string) => void;
  readonly run: (action: () => Promise<void>) => Promise<void>;
}

export function useRunner(): Runner {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const run = useCallback(async (action: () => Promise<void>) => {
    setBusy(true);
    setError('');
    try {
      await action();
    } catch (failure) {
      setError((failure instanceof Error && failure.message) || FALLBACK_ERROR);
    } finally {
      setBusy(false);
    }
  }, []);
  return { busy, error, setError, run };
}
