// The fortunes chart alone on a page, with the engine's gold texts, for
// ../fortunes-chart.mjs to time: `window.bench.mount(fortunes)` draws a new
// chart from nothing (Preact's render, uPlot's set-up and its first drawing);
// `window.bench.redraw()` draws the mounted chart again from its data.
import { options, render } from 'preact';
import type uPlot from 'uplot';
import { FortunesChart, type FortunesLines } from '../../../web/src/components/FortunesChart';
import { loadEngine } from '../../../web/src/engine/engine';
import { EngineProvider } from '../../../web/src/engine/EngineContext';
import type { Engine } from '../../../web/src/engine/engine';
import '../../../web/src/theme/fonts.css';
import '../../../web/src/theme/typography.css';
import '../../../web/src/theme/base.css';
import '../../../web/src/theme/theme.css';

// Effects run in a microtask after the render (once refs are set) rather than
// after the next frame, so a mount is timed from render to drawing without
// waiting for the screen.
options.requestAnimationFrame = (callback: () => void) => queueMicrotask(callback);

declare global {
  interface Window {
    bench?: unknown;
  }
}

let plot: uPlot | null = null;

/** Mounts a chart of `fortunes` and resolves with the milliseconds to its first drawing. */
function mount(engine: Engine, box: HTMLElement, fortunes: FortunesLines, tone: 'wood' | 'parchment'): Promise<number> {
  render(null, box);
  return new Promise((done) => {
    const start = performance.now();
    const onPlot = (made: uPlot | null) => {
      plot = made;
      if (made) (made.hooks.draw ??= []).push(() => done(performance.now() - start));
    };
    render(
      <EngineProvider engine={engine}>
        <FortunesChart fortunes={fortunes} tone={tone} onPlot={onPlot} />
      </EngineProvider>,
      box,
    );
  });
}

async function start(root: HTMLElement): Promise<void> {
  const engine = await loadEngine();
  const box = document.createElement('div');
  box.className = 'panel';
  box.style.cssText = 'width: 940px; padding: 16px;';
  root.append(box);
  window.bench = {
    mount: (fortunes: FortunesLines, tone: 'wood' | 'parchment' = 'wood') => mount(engine, box, fortunes, tone),
    /** The whole drawing again (scales, axes, lines) at once: milliseconds. */
    redraw: () => {
      const drawn = plot;
      if (!drawn) return null;
      const start = performance.now();
      drawn.batch(() => drawn.setData(drawn.data, true));
      return performance.now() - start;
    },
  };
  root.dataset['ready'] = 'true';
}

const root = document.getElementById('app');
if (root) void start(root);
