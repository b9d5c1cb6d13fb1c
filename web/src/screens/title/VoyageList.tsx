// The voyages kept on this device: the one in play first, then the others,
// each continued with one click. A damaged one shows why it cannot be played
// and can only be deleted.
import type { VoyageEntry, VoyageFacts } from '../../engine/calls/voyages';

interface VoyageListProps {
  readonly voyages: readonly VoyageEntry[];
  readonly max: number;
  readonly onContinue: (voyage: VoyageEntry) => void;
  readonly onDelete: (voyage: VoyageEntry) => void;
  readonly onGoBack: () => void;
  readonly onSaveFile: () => void;
}

const DAY_MS = 86_400_000;

/** When the voyage was last played, by the player's own calendar. */
export function lastPlayedText(time: number | null, now: number): string {
  if (time === null) return 'not played yet';
  const day = (at: number) => new Date(at).toDateString();
  if (day(time) === day(now)) return 'played today';
  if (day(time) === day(now - DAY_MS)) return 'played yesterday';
  return `played ${new Date(time).toLocaleDateString('en-GB', { day: 'numeric', month: 'short', year: 'numeric' })}`;
}

/** The voyage as the list names it: "House Aurel at Lumeth, Spring · Year 14". */
export function voyageName(voyage: VoyageEntry): string {
  if (voyage.broken !== null) return 'the damaged voyage';
  return `${voyage.house}${voyage.homeName ? ` at ${voyage.homeName}` : ''}, ${voyage.date}`;
}

export function VoyageLines({ voyage }: { readonly voyage: VoyageFacts }) {
  return (
    <>
      <span class="voyage-line">
        {voyage.homeName ?? 'No home port yet'} · {voyage.date}
      </span>
      <span class="voyage-line">
        Wealth {voyage.wealthText} · {voyage.mode === 'relaxed' ? 'Relaxed' : 'Full rules'}
        {voyage.online ? ' · Multiplayer' : ''}
      </span>
    </>
  );
}

function Actions({ voyage, onDelete, onGoBack, onSaveFile }: Omit<VoyageListProps, 'voyages' | 'max' | 'onContinue'> & { readonly voyage: VoyageEntry }) {
  if (!voyage.current) {
    return (
      <button type="button" class="wood wood-red" aria-label={`Delete ${voyageName(voyage)}`} onClick={() => onDelete(voyage)}>
        Delete
      </button>
    );
  }
  return (
    <>
      <button type="button" class="wood wood-dark" onClick={onGoBack}>
        Go back to an earlier day
      </button>
      <button type="button" class="wood wood-dark" onClick={onSaveFile}>
        Save voyage to a file
      </button>
    </>
  );
}

export function VoyageList({ voyages, max, onContinue, ...actions }: VoyageListProps) {
  const now = Date.now();
  return (
    <section class="panel voyage-list" aria-labelledby="voyage-list-title">
      <header>
        <h2 id="voyage-list-title">Your voyages</h2>
        <span class="voyage-count">
          {voyages.length} of {max}
        </span>
      </header>
      {voyages.length === 0 && <p class="voyage-empty">No voyage yet: begin one, or open a voyage file.</p>}
      <ul>
        {voyages.map((voyage) => (
          <li key={voyage.slot} class={voyage.current ? 'voyage current' : 'voyage'}>
            {voyage.broken !== null ? (
              <div class="voyage-main broken">
                <b class="voyage-name">A damaged voyage</b>
                <span class="voyage-line">{voyage.broken}</span>
              </div>
            ) : (
              <button type="button" class="voyage-main" onClick={() => onContinue(voyage)}>
                <b class="voyage-name">
                  <span class="sr-only">{voyage.current ? 'Continue' : 'Play'} </span>
                  {voyage.house} · {voyage.ship}
                  {voyage.current && <span class="tag">In play</span>}
                </b>
                <VoyageLines voyage={voyage} />
                <span class="voyage-line voyage-played">{lastPlayedText(voyage.lastPlayed, now)}</span>
              </button>
            )}
            <div class="voyage-actions">
              <Actions voyage={voyage} {...actions} />
            </div>
          </li>
        ))}
      </ul>
    </section>
  );
}
