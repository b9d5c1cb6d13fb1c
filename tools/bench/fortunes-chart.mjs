#!/usr/bin/env node
// How long the fortunes chart takes to draw a whole campaign, in headless
// Chromium on the built chart page (tools/bench/chart).
//
//   node tools/bench/fortunes-chart.mjs [draws] [--seed N] [--no-build]
//   (QM_WASM_DIR names the engine build, as for the pages)
//
// The scripted merchant plays a whole 20-year campaign (seed 1 unless told);
// its game's whole-voyage fortunes are what the ledger's "Whole voyage" and the
// chronicle draw. Prints p50, p95 and the worst time, on the ledger's dark wood
// and on the chronicle's parchment, of a mount (Preact's render, uPlot's set-up
// and its first drawing) and of a redraw (scales, axes and every line again),
// `draws` times each (default 200) after a warm-up. The budget is one frame,
// 16 ms.
import { spawn, spawnSync } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from '../../tests/support/browser.mjs';
import { engineCall } from '../../tests/support/game.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const args = process.argv.slice(2);
const seedAt = args.indexOf('--seed');
const seed = seedAt >= 0 ? Number(args[seedAt + 1]) : 1;
const draws = Number(args.find((arg, i) => /^\d+$/.test(arg) && !(seedAt >= 0 && i === seedAt + 1)) ?? 200);
const WARM_UP = 20;

if (!args.includes('--no-build')) {
  const build = spawnSync('npx', ['vite', 'build', '--config', 'tools/bench/chart/vite.config.ts'], { cwd: root, stdio: 'inherit' });
  if (build.status !== 0) process.exit(build.status ?? 1);
}

function serve() {
  const child = spawn(process.execPath, [`${root}tools/serve.mjs`, '--port', '0', '--dir', `${root}dist/bench-chart`], {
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

function line(label, values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (p) => sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
  const ms = (v) => `${v.toFixed(2)} ms`;
  return `  ${label.padEnd(8)} p50 ${ms(at(50))}  p95 ${ms(at(95))}  max ${ms(sorted[sorted.length - 1])}`;
}

// The campaign's actions replayed on the engine's session leave its last game there.
const { actions } = await engineCall('campaign.actions', { seed });
await engineCall('session.new', { seed });
for (const action of actions) await engineCall('session.dispatch', { action });
const game = await engineCall('session.state');
const fortunes = await engineCall('history.fortunes', { range: 'voyage' });
const points = fortunes.days.length;
console.log(
  `seed ${seed}: ${game.status} on day ${game.day}; ${fortunes.houses.length} houses × ${points} recorded days ` +
    `(${fortunes.dates[0]} to ${fortunes.dates[points - 1]})`,
);

const server = await serve();
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(server.url);
  await page.waitForSelector('#app[data-ready="true"]');
  await page.evaluate(() => document.fonts.ready);
  for (const tone of ['wood', 'parchment']) {
    const timed = await page.evaluate(
      async ({ fortunes, tone, draws, warmUp }) => {
        const mounts = [];
        const redraws = [];
        for (let i = 0; i < warmUp + draws; i++) {
          const mount = await window.bench.mount(fortunes, tone);
          const redraw = window.bench.redraw();
          if (i >= warmUp) {
            mounts.push(mount);
            redraws.push(redraw);
          }
        }
        return { mounts, redraws };
      },
      { fortunes, tone, draws, warmUp: WARM_UP },
    );
    console.log(`${tone} (${draws} draws of the whole voyage, 940 px wide)`);
    console.log(line('mount', timed.mounts));
    console.log(line('redraw', timed.redraws));
  }
} finally {
  await browser.close();
  server.stop();
}
