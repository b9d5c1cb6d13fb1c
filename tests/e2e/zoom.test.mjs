// The interface zoom in Chromium: Ctrl+= / Ctrl+− / Ctrl+0 and the title
// screen's setting, remembered across a reload; and every screen and dialog
// at 200 % in a 1440 × 900 window, each control inside the page's scroll area,
// not cut off by what holds it and not under the status bar.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

const ZOOM_KEY = 'quaymark.zoom.v1';
const FOUND = { type: 'found', home: 'lumeth', name: 'Aurelia' };
const ticks = (n) => Array.from({ length: n }, () => ({ type: 'tick' }));
const STORM = { kind: 'storm', shipId: 's1', loss: 30, delay: 2 };
const SHOTS = process.env.QM_ZOOM_SHOTS;

async function open(path, state, zoom) {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (zoom) await page.addInitScript(([key, value]) => localStorage.setItem(key, value), [ZOOM_KEY, JSON.stringify({ percent: zoom })]);
  await openWithSave(page, server.url, path, state);
  return { page, errors };
}

const drawnZoom = (page) => page.evaluate(() => document.documentElement.currentCSSZoom);
const storedZoom = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? 'null')?.percent ?? null, ZOOM_KEY);

async function waitForZoom(page, factor) {
  await page.waitForFunction((f) => Math.abs(document.documentElement.currentCSSZoom - f) < 1e-3, factor);
}

test('Ctrl+= / Ctrl+− / Ctrl+0 and the title screen’s setting step the zoom from 80 % to 200 %, remembered', async () => {
  const { page, errors } = await open('/game', await gameAfter([FOUND]));
  const setting = page.getByRole('group', { name: 'Interface size' });
  const size = setting.getByRole('button', { name: /^Interface size/ });
  assert.equal((await size.innerText()).trim(), '100 %');
  // Wherever the focus is, even on a button.
  await setting.getByRole('button', { name: 'Larger interface' }).focus();
  const seen = [];
  for (const key of ['Control+Equal', 'Control+Equal', 'Control+Shift+Equal', 'Control+Minus', 'Control+0', 'Control+Minus', 'Control+Minus', 'Control+Minus']) {
    await page.keyboard.press(key);
    seen.push(await storedZoom(page));
  }
  assert.deepEqual(seen, [110, 125, 150, 125, 100, 90, 80, 80]);
  await waitForZoom(page, 0.8);
  assert.equal((await size.innerText()).trim(), '80 %');
  assert.equal(await setting.getByRole('button', { name: 'Smaller interface' }).getAttribute('aria-disabled'), 'true');

  // Seven steps from the smallest to the largest.
  for (let i = 0; i < 7; i++) await setting.getByRole('button', { name: 'Larger interface' }).click();
  await waitForZoom(page, 2);
  assert.equal(await storedZoom(page), 200);
  assert.equal(await setting.getByRole('button', { name: 'Larger interface' }).getAttribute('aria-disabled'), 'true');

  await page.reload();
  await page.waitForSelector('#app[data-ready="true"]');
  await waitForZoom(page, 2);
  await size.click();
  await waitForZoom(page, 1);
  assert.equal(await storedZoom(page), 100);
  // The landing page keeps the browser's own size.
  await page.evaluate((key) => localStorage.setItem(key, '{"percent":150}'), ZOOM_KEY);
  await page.goto(new URL('/', server.url).href);
  assert.equal(await drawnZoom(page), 1);
  assert.deepEqual(errors, []);
  await page.close();
});

/**
 * Every visible control of the page (or of the open dialog) that is cut off:
 * outside the document's width, clipped by an ancestor that hides its
 * overflow, or under the status bar. Map ports and ships sit on a chart that
 * scrolls, so only its scroll area counts for them.
 */
function cutOff() {
  const dialog = document.querySelector('[aria-modal="true"]');
  const scope = dialog ?? document;
  const bar = dialog ? null : document.querySelector('.topbar');
  const barBottom = bar ? bar.getBoundingClientRect().bottom : 0;
  const docWidth = document.documentElement.scrollWidth;
  const problems = [];
  const root = document.documentElement;
  if (!dialog && root.scrollWidth > root.clientWidth) problems.push(`the page scrolls sideways (${root.scrollWidth} > ${root.clientWidth})`);
  const name = (el) => (el.getAttribute('aria-label') || el.textContent || el.tagName).replace(/\s+/g, ' ').trim().slice(0, 40);
  for (const el of scope.querySelectorAll('button, a[href], input:not(.sr-only), select, [role="slider"]')) {
    const box = el.getBoundingClientRect();
    if (box.width === 0 || box.height === 0 || getComputedStyle(el).visibility === 'hidden') continue;
    if (el.closest('.sr-only, [inert], .toast-stack')) continue;
    // A control inside a scrolling area (the chart, a wide table) is reached by scrolling it.
    let scrolled = false;
    for (let at = el.parentElement; at && at !== document.body; at = at.parentElement) {
      const style = getComputedStyle(at);
      if (/auto|scroll/.test(style.overflowX)) {
        scrolled = true;
        break;
      }
      if (!/hidden|clip/.test(style.overflowX + style.overflowY)) continue;
      const holder = at.getBoundingClientRect();
      if (box.left < holder.left - 0.5 || box.right > holder.right + 0.5) {
        problems.push(`${name(el)}: cut off by ${at.className || at.tagName}`);
        break;
      }
    }
    if (scrolled) continue;
    if (box.left < -0.5 || box.right > docWidth + 0.5) problems.push(`${name(el)}: outside the page (${Math.round(box.left)}–${Math.round(box.right)})`);
    if (bar && !bar.contains(el) && box.top < barBottom - 0.5 && box.bottom > 0) problems.push(`${name(el)}: under the status bar`);
  }
  return problems;
}

const SCREENS = [
  ['/game', 'title'],
  ['/game/start', 'chooser', []],
  ['/game/map'],
  ['/game/market'],
  ['/game/town'],
  ['/game/fleet'],
  ['/game/fleet/ship'],
  ['/game/fleet/shipyard'],
  ['/game/dock'],
  ['/game/bank'],
  ['/game/insurer'],
  ['/game/decree'],
  ['/game/ledger'],
  ['/game/account'],
];

test('at 200 % every screen scrolls and none of its controls is cut off or under the status bar', async () => {
  const founded = await gameAfter([FOUND]);
  const homeless = await gameAfter([]);
  const { page, errors } = await open('/game', founded, 200);
  const problems = [];
  for (const [path, , actions] of SCREENS) {
    if (actions) await page.evaluate((save) => localStorage.setItem('quaymark.save.v2', save), JSON.stringify(homeless));
    else await page.evaluate((save) => localStorage.setItem('quaymark.save.v2', save), JSON.stringify(founded));
    await page.goto(new URL(path, server.url).href);
    await page.waitForSelector('#app[data-ready="true"]');
    await waitForZoom(page, 2);
    await page.evaluate(() => document.fonts.ready);
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/${path.replace(/\//g, '_')}.png`, fullPage: true });
    for (const problem of await page.evaluate(cutOff)) problems.push(`${path}: ${problem}`);
  }
  assert.deepEqual(problems, []);
  assert.deepEqual(errors, []);
  await page.close();
});

test('at 200 % the dialogs fit: the new voyage, a build, a sea event, a decree’s courier', async () => {
  const problems = [];
  const check = async (page, what) => {
    const dialog = page.locator('[aria-modal="true"]');
    await dialog.waitFor();
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/dialog-${what}.png` });
    for (const problem of await page.evaluate(cutOff)) problems.push(`${what}: ${problem}`);
    // Scrolled to its end, the dialog's last control is in the window.
    const last = dialog.locator('button').last();
    await last.scrollIntoViewIfNeeded();
    const box = await last.boundingBox();
    if (!box || box.y + box.height > 900 + 0.5) problems.push(`${what}: its last button cannot be scrolled into the window`);
  };

  const title = await open('/game', await gameAfter([FOUND]), 200);
  await title.page.getByRole('button', { name: 'New Voyage', exact: true }).click();
  await check(title.page, 'new voyage');
  await title.page.close();

  const town = await open('/game/town', await gameAfter([FOUND]), 200);
  await town.page.locator('.build-entry', { hasText: 'Timber House' }).click();
  await check(town.page, 'build');
  await town.page.close();

  const base = await gameAfter([FOUND, ...ticks(8)]);
  const sea = await open('/game/fleet', { ...base, events: [STORM] }, 200);
  await check(sea.page, 'sea event');
  await sea.page.keyboard.press('Tab');
  await sea.page.keyboard.press('Enter');
  await check(sea.page, 'courier');
  await sea.page.close();
  assert.deepEqual(problems, []);
});
