// The status bar, the guidance line and the map viewport with the chooser's
// port buttons, inside the real runtime, on a page of their own. Every render
// flush Preact runs is timed with the style and layout it causes, and the
// driver (../frame-render.mjs) fires the runtime's clock and trades through
// `window.bench`.
import { options, render } from 'preact';
import { loadEngine } from '../../../web/src/engine/engine';
import { EngineProvider } from '../../../web/src/engine/EngineContext';
import { catalogueOf } from '../../../web/src/components/useCatalogue';
import { GuidanceLine } from '../../../web/src/frame/GuidanceLine';
import { StatusBar } from '../../../web/src/frame/StatusBar';
import { MapViewport } from '../../../web/src/map/MapViewport';
import { GameProvider, useGame, useHour } from '../../../web/src/runtime/GameProvider';
import type { GameContextValue } from '../../../web/src/runtime/GameProvider';
import { PortButton } from '../../../web/src/screens/start/PortButton';
import '../../../web/src/theme/fonts.css';
import '../../../web/src/theme/typography.css';
import '../../../web/src/theme/base.css';
import '../../../web/src/frame/frame.css';
import '../../../web/src/screens/start/start.css';

interface Flush {
  readonly end: number;
  readonly ms: number;
}

const flushes: Flush[] = [];

// Preact hands each batch of queued renders to debounceRendering: run it in a
// microtask as Preact would, and time it together with the layout it forces.
options.debounceRendering = (process: () => void) =>
  queueMicrotask(() => {
    const start = performance.now();
    process();
    void document.body.offsetHeight;
    const end = performance.now();
    flushes.push({ end, ms: end - start });
  });

let game: GameContextValue | null = null;

function Capture() {
  game = useGame();
  return null;
}

type Ports = ReturnType<typeof catalogueOf>['ports'];

/** The viewport as a map screen holds it: drawn again, overlay and all, on every change of the game or the hour. */
function MapPart({ ports }: { readonly ports: Ports }) {
  const { state } = useGame();
  useHour();
  return (
    <section class="table" style={{ height: '640px' }}>
      <MapViewport focusKey={state.home ?? 'none'}>
        {ports.map((port) => (
          <PortButton key={port.id} port={port} chosen={port.id === state.home} onChoose={() => undefined} />
        ))}
      </MapViewport>
    </section>
  );
}

function Bench({ ports }: { readonly ports: Ports }) {
  return (
    <GameProvider>
      <Capture />
      <StatusBar path="/game/map" />
      <GuidanceLine />
      <MapPart ports={ports} />
    </GameProvider>
  );
}

/** Runs `trigger` and waits for the render it causes; the flush time and the time from the trigger. */
async function measure(trigger: () => void): Promise<{ render: number; total: number } | null> {
  const before = flushes.length;
  const start = performance.now();
  trigger();
  await new Promise((resolve) => setTimeout(resolve, 0));
  const flush = flushes[flushes.length - 1];
  if (flushes.length === before || !flush) return null;
  return { render: flush.ms, total: flush.end - start };
}

declare global {
  interface Window {
    /** The runtime's clock callback, caught by the driver's init script. */
    __benchClock?: () => void;
    bench?: unknown;
  }
}

async function start(root: HTMLElement): Promise<void> {
  const engine = await loadEngine();
  render(
    <EngineProvider engine={engine}>
      <Bench ports={catalogueOf(engine).ports} />
    </EngineProvider>,
    root,
  );
  let side: 'buy' | 'sell' = 'buy';
  window.bench = {
    state: () => game?.state,
    fireClock: async () => {
      const day = game?.state.day;
      const sample = await measure(() => window.__benchClock?.());
      return sample && { ...sample, newDay: game?.state.day !== day };
    },
    trade: () =>
      measure(() => {
        game?.dispatch({ type: 'trade', holder: 's1', side, good: 'grain', qty: 1 });
        side = side === 'buy' ? 'sell' : 'buy';
      }),
  };
  root.dataset['ready'] = 'true';
}

const root = document.getElementById('app');
if (root) void start(root);
