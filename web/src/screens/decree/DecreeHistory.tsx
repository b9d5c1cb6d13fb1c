// With no decree waiting: how the throne's decrees come, and those answered so far.
import type { DecreeDesk } from '../../engine/calls/desks';
import { Link } from '../../navigation/router';
import { SealEmblem } from '../../frame/SealEmblem';

interface DecreeHistoryProps {
  readonly history: DecreeDesk['history'];
  readonly answerDays: number;
}

export function DecreeHistory({ history, answerDays }: DecreeHistoryProps) {
  return (
    <section class="decree-sheet parch" role="dialog" aria-labelledby="decree-title">
      <header class="decree-head">
        <div class="decree-head-text">
          <p class="caption decree-caption">Imperial Decrees</p>
          <h1 id="decree-title">No decree awaits your seal</h1>
          <p class="decree-body">
            The Jade Throne sends a new decree every 20 to 40 days. The game pauses when one arrives, and you have{' '}
            {answerDays} days to answer. <Link href="/game/map">Return to the map</Link>
          </p>
        </div>
        <SealEmblem size={90} />
      </header>
      <hr class="decree-rule" />
      {history.length === 0 ? (
        <p class="decree-empty">You have not answered any decree yet.</p>
      ) : (
        <ul class="decree-history">
          {history.map((entry, i) => (
            <li key={`${history.length - i}`} class={entry.forced ? 'fx bad' : 'fx neutral'}>
              <span>
                <b>{entry.decree}</b> — {entry.choice}
                {entry.forced && ' (chosen for you)'}
              </span>
              <span class="decree-history-date">
                {entry.season}, Year {entry.year}
              </span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
