// Pause and the three speeds; the game's own speed is gold and pressed.
import { useGame } from '../runtime/GameProvider';

const SPEEDS = [
  { glyph: '❚❚', name: 'Pause', speed: 0 },
  { glyph: '▶', name: 'Normal speed', speed: 1 },
  { glyph: '▶▶', name: 'Fast', speed: 2 },
  { glyph: '▶▶▶', name: 'Fastest', speed: 3 },
] as const;

export function SpeedGroup() {
  const { state, dispatch } = useGame();
  return (
    <div class="speed-group" role="group" aria-label="Game speed">
      {SPEEDS.map(({ glyph, name, speed }) => (
        <button
          key={speed}
          type="button"
          class={state.speed === speed ? 'wood wood-gold speed' : 'wood wood-dark speed'}
          aria-label={name}
          aria-pressed={state.speed === speed}
          onClick={() => dispatch({ type: 'speed', speed })}
        >
          {glyph}
        </button>
      ))}
    </div>
  );
}
