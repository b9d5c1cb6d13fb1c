#!/usr/bin/env node
// Screenshots of every screen and the dialogs that tell something by colour,
// at 1440×900, as seen with full colour vision, deuteranopia and protanopia
// (Machado, Oliveira and Fernandes' matrices at full severity, applied by an
// SVG feColorMatrix in linear RGB over the whole page). Look at them side by
// side and fix whatever becomes ambiguous.
// Usage: node tools/accessibility/colour-blind-shots.mjs [--out DIR] [--only NAME...]
// Needs the web build (tools/build.sh wasm web); writes DIR/<view>-<vision>.png
// (default .cache/colour-blind).
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumOptions, startServer } from '../../tests/support/browser.mjs';
import { gameAfter, openWithSave } from '../../tests/support/game.mjs';

const VISIONS = {
  normal: null,
  deuteranopia: '0.367322 0.860646 -0.227968 0 0  0.280085 0.672501 0.047413 0 0  -0.011820 0.042940 0.968881 0 0  0 0 0 1 0',
  protanopia: '0.152286 1.052583 -0.204868 0 0  0.114503 0.786281 0.099216 0 0  -0.003882 -0.048116 1.051998 0 0  0 0 0 1 0',
};

const FOUND = { type: 'found', home: 'lumeth', name: 'Aurelia' };
const ticks = (n) => Array.from({ length: n }, () => ({ type: 'tick' }));
const STORM = { kind: 'storm', shipId: 's1', loss: 30, delay: 2 };
const PIRATES = { kind: 'pirates', shipId: 's1', toll: 400, win: 35, loss: 40, guns: 0 };

/** Each view: a saved game, the path it opens on, and what to do before the picture. */
async function views() {
  // A week on, prices have moved and the ledger has news; a day later the first decree comes.
  const week = await gameAfter([FOUND, ...ticks(7)]);
  const decree = await gameAfter([FOUND, ...ticks(8)]);
  const home = await gameAfter([FOUND]);
  const news = (tone, text) => ({
    ...home,
    logId: home.logId + 1,
    log: [{ id: home.logId + 1, day: home.day, tone, text, alert: true }, ...home.log],
  });
  const framed = ['map', 'market', 'town', 'fleet', 'fleet/shipyard', 'fleet/ship', 'dock', 'bank', 'insurer', 'ledger'];
  return [
    { name: 'start', path: '/game/start', state: await gameAfter([]) },
    { name: 'title', path: '/game', state: home },
    ...framed.map((screen) => ({ name: screen.replace('/', '-'), path: `/game/${screen}`, state: week })),
    { name: 'decree', path: '/game/decree', state: decree },
    {
      name: 'map-picking',
      path: '/game/map',
      state: home,
      act: (page) => page.getByRole('button', { name: 'Start voyage' }).first().click(),
    },
    { name: 'build', path: '/game/town', state: home, act: (page) => page.locator('.build-entry', { hasText: 'Kontor' }).click() },
    { name: 'storm', path: '/game/map', state: { ...home, events: [STORM] } },
    { name: 'pirates', path: '/game/market', state: { ...home, events: [PIRATES] } },
    { name: 'ended', path: '/game/market', state: { ...home, status: 'ended' } },
    { name: 'news-bad', path: '/game/market', state: news('bad', 'Pirates were sighted off Tirek Hold.') },
    { name: 'news-good', path: '/game/market', state: news('good', 'A festival fills the streets of Lumeth.') },
  ];
}

/** An init script: the page is drawn through the colour matrix. */
function simulate(matrix) {
  const apply = () => {
    const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    svg.setAttribute('style', 'position:absolute;width:0;height:0');
    svg.innerHTML = `<filter id="qm-vision" color-interpolation-filters="linearRGB"><feColorMatrix type="matrix" values="${matrix}"/></filter>`;
    document.body.append(svg);
    document.documentElement.style.filter = 'url(#qm-vision)';
  };
  if (document.body) apply();
  else document.addEventListener('DOMContentLoaded', apply);
}

const args = process.argv.slice(2);
const outAt = args.indexOf('--out');
const out = resolve(outAt >= 0 ? args[outAt + 1] : '.cache/colour-blind');
const onlyAt = args.indexOf('--only');
const only = onlyAt >= 0 ? args.slice(onlyAt + 1) : null;
mkdirSync(out, { recursive: true });

const server = await startServer();
const browser = await chromium.launch(chromiumOptions());
try {
  for (const view of await views()) {
    if (only && !only.includes(view.name)) continue;
    for (const [vision, matrix] of Object.entries(VISIONS)) {
      const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
      if (matrix) await page.addInitScript(`(${simulate})(${JSON.stringify(matrix)})`);
      await openWithSave(page, server.url, view.path, view.state);
      await view.act?.(page);
      await page.waitForLoadState('networkidle');
      await page.screenshot({ path: `${out}/${view.name}-${vision}.png` });
      await page.close();
    }
    console.log(`${view.name}: ${Object.keys(VISIONS).join(', ')}`);
  }
} finally {
  await browser.close();
  server.stop();
}
console.log(`pictures in ${out}`);
