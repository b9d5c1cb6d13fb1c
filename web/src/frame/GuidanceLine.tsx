// "Next step": the one hint the game has for the player now, if any.
import { useEngine } from '../engine/EngineContext';
import { useGame } from '../runtime/GameProvider';

export function GuidanceLine() {
  const engine = useEngine();
  // The engine's session game is the live one; reading the state makes the line follow it.
  useGame();
  const hint = engine.call('guidanceHint', {});
  if (!hint) return null;
  return (
    <p class="guidance">
      <span class="guidance-label">Next step</span>
      <span class="guidance-text">{hint}</span>
    </p>
  );
}
