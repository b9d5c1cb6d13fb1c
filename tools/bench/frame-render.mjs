#!/usr/bin/env node
// How long the status bar and the map viewport take to render after a clock
// firing and after a trade, in headless Chromium on the built pages.
//
//   node tools/bench/frame-render.mjs [renders] [--rounds N] [--no-build]
//   (QM_WASM_DIR names the engine build, as for the pages; QM_BENCH_VERBOSE=1
//   also lists every render over 4 ms)
//
// Builds tools/bench/frame (the status bar, guidance line and map viewport
// with the chooser's port buttons, inside the real runtime) into
// dist/bench-frame, opens it on a founded game playing at speed 1, then fires
// the runtime's clock and trades one unit back and forth, `renders` times each
// (default 1000) after a warm-up, in N rounds (default 3). Prints, per round,
// p50, p99 and the worst time of the render flush (Preact's render with the
// style and layout it forces) and of the whole reaction (the engine's answer,
// saving and sound included). On a busy machine the p99 mostly measures the
// scheduler: compare rounds, or run it under `nice -n -10` as root.
import { spawn, spawnSync } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from '../../tests/support/browser.mjs';
import { gameAfter } from '../../tests/support/game.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const args = process.argv.slice(2);
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt >= 0 ? Number(args[roundsAt + 1]) : 3;
const renders = Number(args.find((arg, i) => /^\d+$/.test(arg) && i !== roundsAt + 1) ?? 1000);
const WARM_UP = 50;

if (!args.includes('--no-build')) {
  const build = spawnSync('npx', ['vite', 'build', '--config', 'tools/bench/frame/vite.config.ts'], { cwd: root, stdio: 'inherit' });
  if (build.status !== 0) process.exit(build.status ?? 1);
}

function serve() {
  const child = spawn(process.execPath, [`${root}tools/serve.mjs`, '--port', '0', '--dir', `${root}dist/bench-frame`], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).on('line', (line) => {
      const match = line.match(/https?:\/\/\S+/);
      if (match) resolve({ url: match[0], stop: () => child.kill() });
    });
    child.on('error', reject);
  });
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function summary(name, samples) {
  const line = (label, values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const ms = (v) => `${v.toFixed(2)} ms`;
    return `  ${label.padEnd(8)} p50 ${ms(percentile(sorted, 50))}  p99 ${ms(percentile(sorted, 99))}  max ${ms(sorted[sorted.length - 1])}`;
  };
  const slow = samples.filter((s) => s.render > 4).map((s) => `${s.render.toFixed(1)}${s.newDay ? ' (new day)' : ''}`);
  return [
    `${name} (${samples.length} renders)`,
    line('render', samples.map((s) => s.render)),
    line('reaction', samples.map((s) => s.total)),
    process.env.QM_BENCH_VERBOSE ? `  renders over 4 ms: ${slow.join(' ')}` : '',
  ].filter(Boolean).join('\n');
}

// A founded game at speed 1, rich enough for every trade, with the next decree
// out of reach so that nothing stops the clock.
const game = { ...(await gameAfter([{ type: 'found', home: 'varenne', name: 'Aurelia' }])), speed: 1, gold: 1e6, nextDecree: 100000 };

const server = await serve();
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.addInitScript((save) => {
    localStorage.setItem('quaymark.save.v2', save);
    // The runtime's hour clock is the interval of a second or more; it is
    // caught here and fired by the benchmark instead of by time.
    const setIntervalBefore = window.setInterval.bind(window);
    window.setInterval = (handler, ms, ...rest) => {
      if (typeof handler === 'function' && (ms ?? 0) >= 1000) {
        window.__benchClock = handler;
        return setIntervalBefore(() => undefined, 2 ** 30);
      }
      return setIntervalBefore(handler, ms, ...rest);
    };
  }, JSON.stringify(game));
  await page.goto(server.url);
  await page.waitForSelector('#app[data-ready="true"]');
  await page.waitForTimeout(300);

  const run = (what, count) =>
    page.evaluate(
      async ({ what, count }) => {
        const samples = [];
        let misses = 0;
        while (samples.length < count && misses < count) {
          const sample = await window.bench[what]();
          if (sample) samples.push(sample);
          else misses += 1;
        }
        return { samples, misses };
      },
      { what, count },
    );

  const hasClock = await page.evaluate(() => typeof window.__benchClock === 'function');
  if (!hasClock) console.log('after a clock firing: the runtime started no clock');
  if (hasClock) await run('fireClock', WARM_UP);
  await run('trade', WARM_UP);
  for (let round = 1; round <= rounds; round += 1) {
    console.log(`round ${round}`);
    if (hasClock) {
      const clock = await run('fireClock', renders);
      console.log(summary('after a clock firing', clock.samples));
      if (clock.misses) console.log(`  (${clock.misses} firings changed nothing)`);
    }
    const trades = await run('trade', renders);
    console.log(summary('after a trade', trades.samples));
    if (trades.misses) console.log(`  (${trades.misses} trades changed nothing)`);
  }
} finally {
  await browser.close();
  server.stop();
}
