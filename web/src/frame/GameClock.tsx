// The date and hour at the right of the status bar, with the voyage's kind.
import { useCatalogue } from '../components/useCatalogue';
import { useEngine } from '../engine/EngineContext';
import type { GameState } from '../engine/types';
import { useGame, useHour } from '../runtime/GameProvider';
import { hourText } from './HourText';

/** " · merchant", " · multiplayer", then " · relaxed" and " · endless" when they apply. */
function suffixes(state: GameState, levelName: string): string {
  let text = state.online ? ' · multiplayer' : ` · ${levelName.toLowerCase()}`;
  if (state.mode === 'relaxed') text += ' · relaxed';
  if (state.endless) text += ' · endless';
  return text;
}

export function GameClock() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const hour = useHour();
  const date = engine.call('calendarOf', { day: state.day });
  const level = catalogue.levels.find((entry) => entry.id === state.level)?.name ?? state.level;
  return (
    <div class="game-clock">
      <span class="clock-date">
        {catalogue.seasons[date.season]} · Year {date.year}
      </span>
      <span class="clock-day">
        Day {date.seasonDay} of 30 · {hourText(hour)}
        {suffixes(state, level)}
      </span>
    </div>
  );
}
