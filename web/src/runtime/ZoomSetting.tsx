// The interface size on the title screen: a step smaller, the size in force
// (pressed: back to actual size), a step larger. Ctrl+− / Ctrl+0 / Ctrl+= do
// the same on every game screen.
import { useEngine } from '../engine/EngineContext';
import { stepZoom, useZoom } from './zoom';

export function ZoomSetting() {
  const engine = useEngine();
  const { percent, steps, actual } = useZoom();
  const smallest = steps[0] ?? percent;
  const largest = steps[steps.length - 1] ?? percent;
  return (
    <div class="zoom-setting" role="group" aria-label="Interface size">
      <button
        type="button"
        class="wood wood-dark wood-sq"
        aria-label="Smaller interface"
        title="Smaller (Ctrl+−)"
        aria-disabled={percent <= smallest}
        onClick={() => stepZoom(engine, -1)}
      >
        −
      </button>
      <button
        type="button"
        class="wood wood-dark zoom-size"
        aria-label={`Interface size ${percent} %, press for actual size`}
        title="Actual size (Ctrl+0)"
        aria-pressed={percent !== actual}
        onClick={() => stepZoom(engine, 0)}
      >
        {percent} %
      </button>
      <button
        type="button"
        class="wood wood-dark wood-sq"
        aria-label="Larger interface"
        title="Larger (Ctrl+=)"
        aria-disabled={percent >= largest}
        onClick={() => stepZoom(engine, 1)}
      >
        +
      </button>
    </div>
  );
}
