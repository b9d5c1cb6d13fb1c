// The news log, newest first, each entry with its tone and its date.
import type { LedgerDesk } from '../../engine/calls/desks';

const MARKS = { good: '▲', bad: '▼', neutral: '■' } as const;

export function Dispatches({ log }: { readonly log: LedgerDesk['log'] }) {
  return (
    <ul class="dispatches">
      {log.map((entry) => (
        <li key={entry.id}>
          <span class="dispatch-text">
            <span class={`tone-mark ${entry.tone}`} aria-hidden="true">
              {MARKS[entry.tone]}
            </span>{' '}
            {entry.text}
          </span>
          <span class="dispatch-date">
            {entry.season} {entry.seasonDay}, Y{entry.year}
          </span>
        </li>
      ))}
    </ul>
  );
}
