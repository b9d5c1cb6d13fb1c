// The two newest entries of the news log, along the foot of the chart.
import { useGame } from '../../runtime/GameProvider';
import type { Tone } from '../../engine/types';

const MARKS: Readonly<Record<Tone, string>> = { bad: '▼', good: '▲', neutral: '■' };

export function DispatchesTicker() {
  const { state: game } = useGame();
  return (
    <div class="parch world-ticker" aria-live="polite">
      <span class="world-ticker-title">Dispatches</span>
      {game.log.slice(0, 2).map((entry) => (
        <span class="world-ticker-entry" key={entry.id}>
          <span class={`mark ${entry.tone}`}>{MARKS[entry.tone]}</span> {entry.text}
        </span>
      ))}
    </div>
  );
}
