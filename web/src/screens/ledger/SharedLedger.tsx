// "Houses of all players": the shared ledger of online voyages, read when the
// screen opens and again whenever the signed-in player changes.
import { useEffect, useState } from 'preact/hooks';
import { Link } from '../../navigation/router';
import { useEngine } from '../../engine/EngineContext';
import { useGold } from '../../components/useTexts';

export interface SharedLedgerEntry {
  readonly id: string;
  readonly ownerId: string;
  readonly data: {
    readonly house: string;
    readonly wealth: number;
    readonly favour: number;
    readonly rank: number;
    readonly day: number;
  };
}

interface SharedLedgerProps {
  readonly load: () => Promise<readonly SharedLedgerEntry[]>;
  readonly userId: string | null;
  /** Rank names by rank number; a rank without a name reads as the first. */
  readonly ranks: readonly string[];
}

const SHOWN = 10;

export function SharedLedger({ load, userId, ranks }: SharedLedgerProps) {
  const engine = useEngine();
  const gold = useGold();
  const [entries, setEntries] = useState<readonly SharedLedgerEntry[] | null>(null);
  const [error, setError] = useState('');

  useEffect(() => {
    let open = true; // an answer that comes after the screen closed is dropped
    load().then(
      (list) => {
        if (!open) return;
        setEntries(list);
        setError('');
      },
      (failure: unknown) => {
        if (!open) return;
        const message = failure instanceof Error ? failure.message : '';
        setError(message || 'Could not load the ledger.');
      },
    );
    return () => {
      open = false;
    };
  }, [load, userId]);

  const rankName = (rank: number) => (Number.isInteger(rank) && ranks[rank] !== undefined ? ranks[rank] : ranks[0]);

  return (
    <section class="panel ledger-panel shared-ledger" aria-label="Houses of all players">
      <h2>Houses of all players</h2>
      {error ? (
        <p class="shared-error">{error}</p>
      ) : entries === null ? (
        <p class="ledger-muted">Reading the ledger…</p>
      ) : entries.length === 0 ? (
        <p class="ledger-muted">No house has entered the ledger yet.</p>
      ) : (
        <ol class="ledger-rows">
          {entries.slice(0, SHOWN).map((entry, i) => (
            <li key={entry.id} class="ledger-row">
              <span>
                {i + 1}. {entry.data.house}
                {userId !== null && entry.ownerId === userId && ' (you)'}
                <small>
                  {rankName(entry.data.rank)} · favour {entry.data.favour} · Year{' '}
                  {engine.call('calendarOf', { day: entry.data.day }).year}
                </small>
              </span>
              <span class="ledger-wealth">{gold(entry.data.wealth)}</span>
            </li>
          ))}
        </ol>
      )}
      {userId === null && (
        <p class="ledger-muted shared-signin">
          <Link href="/game/account">Sign in to multiplayer</Link> to enter your house. Only multiplayer voyages are listed.
        </p>
      )}
    </section>
  );
}
