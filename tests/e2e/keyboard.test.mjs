// Playing by the keyboard alone, in Chromium: only page.keyboard, never the
// pointer. A new voyage from the title screen, a home founded on the
// chooser's map, a house raised, a loan, a cargo bought, a course set on the
// map; then, on a voyage saved as a storm meets the ship with a decree at the
// door, the event answered and the decree sealed. At every stop the focused
// control shows its ring, and a dialog that closes hands the focus back.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

/** The focused element as a listener meets it, and why it shows no ring (null when it does). */
function focusNow() {
  const el = document.activeElement;
  if (!el || el === document.body) return { name: '', ring: 'nothing has the focus' };
  const labelled = el.getAttribute('aria-labelledby');
  const name = (
    el.getAttribute('aria-label') ||
    (labelled && document.getElementById(labelled)?.textContent) ||
    (el.labels?.[0]?.textContent ?? '') ||
    el.textContent ||
    ''
  )
    .replace(/\s+/g, ' ')
    .trim();
  const describedBy = el.getAttribute('aria-describedby');
  const description = describedBy ? (document.getElementById(describedBy)?.textContent ?? '') : '';
  const ringed = (node) => {
    const style = getComputedStyle(node);
    return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
  };
  let ring = null;
  if (!el.matches(':focus-visible')) ring = `${name} is focused but not :focus-visible`;
  else if (!ringed(el) && ![...el.querySelectorAll('*')].some(ringed)) ring = `no ring on ${el.tagName.toLowerCase()} “${name}”`;
  const dialog = el.closest('[aria-modal="true"]');
  return { name, description, ring, tag: el.tagName, dialog: dialog ? dialog.getAttribute('aria-labelledby') : null };
}

async function focused(page) {
  const now = await page.evaluate(focusNow);
  assert.equal(now.ring, null);
  return now;
}

/**
 * Presses Tab (or Shift+Tab with `back`) until the focused control's name
 * matches; every stop shows its ring. Past the last control the focus leaves
 * the page for the browser's own, and the next press comes round to the first.
 */
async function tabTo(page, name, { back = false, most = 80 } = {}) {
  const seen = [];
  for (let i = 0; i < most; i++) {
    await page.keyboard.press(back ? 'Shift+Tab' : 'Tab');
    const now = await page.evaluate(focusNow);
    if (now.ring === 'nothing has the focus') {
      seen.push('(the browser)');
      continue;
    }
    assert.equal(now.ring, null);
    if (name.test(now.name)) return now;
    seen.push(now.name);
  }
  throw new Error(`no control named ${name} within ${most} presses: ${seen.join(' | ')}`);
}

/** Waits for the screen at `path` to be drawn with the focus on it (its heading, or a control kept). */
async function arrive(page, path) {
  await page.waitForURL(`**${path}`);
  await page.waitForFunction(() => document.activeElement && document.activeElement !== document.body);
}

async function press(page, key) {
  await page.keyboard.press(key);
}

async function notice(page, text) {
  await page.locator('.toast:not(.toast-news)', { hasText: text }).first().waitFor();
}

const saved = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2') ?? 'null'));

test('a voyage by the keyboard alone: a new voyage, a home, a house, a loan, a cargo and a course', async () => {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(new URL('/game', server.url).href);
  await page.waitForSelector('#app[data-ready="true"]');

  // The new-voyage dialog: Escape leaves it open; Cancel closes it and the focus is back on its button.
  await tabTo(page, /^New Voyage$/);
  await press(page, 'Enter');
  const dialog = page.getByRole('dialog', { name: 'New voyage' });
  await dialog.waitFor();
  assert.match((await focused(page)).name, /Merchant/);
  await press(page, 'Escape');
  assert.equal(await dialog.isVisible(), true);
  await tabTo(page, /^Cancel$/);
  await press(page, 'Enter');
  await dialog.waitFor({ state: 'detached' });
  assert.equal((await focused(page)).name, 'New Voyage');
  await press(page, 'Enter');
  await dialog.waitFor();
  // Tab goes round the dialog's controls and never leaves it.
  const round = [];
  for (let i = 0; i < 4; i++) {
    await press(page, 'Tab');
    const now = await focused(page);
    assert.ok(now.dialog, `${now.name} is outside the dialog`);
    round.push(now.name);
  }
  // From the chosen level: its two buttons, round to the level, and on.
  assert.deepEqual([round[0], round[1], round[3]], ['Start voyage', 'Cancel', 'Start voyage']);
  assert.match(round[2], /^Merchant/);
  await press(page, 'Enter');
  await arrive(page, '/game/start');

  // The chooser's map: Tab reaches the ports, Enter chooses; Enter in the name field settles.
  await tabTo(page, /^Choose Lumeth as your home base$/);
  await press(page, 'Enter');
  await tabTo(page, /^Name your ship/);
  await page.keyboard.type('Aurelia');
  await press(page, 'Enter');
  await arrive(page, '/game/fleet');
  assert.equal((await saved(page)).home, 'lumeth');

  // The town: a timber house from the build menu; the focus comes back to its entry.
  // Each new screen starts the keyboard from its heading; the places are above it.
  await tabTo(page, /^Town$/, { back: true });
  await press(page, 'Enter');
  await arrive(page, '/game/town');
  await tabTo(page, /^Timber House/);
  await press(page, 'Enter');
  const build = page.getByRole('dialog', { name: 'Timber House' });
  await build.waitFor();
  await tabTo(page, /^Build · 150 gold$/);
  await press(page, 'Enter');
  await notice(page, 'Timber House built in the Aurel Quarter.');
  await build.waitFor({ state: 'detached' });
  assert.match((await focused(page)).name, /^Timber House/);

  // The bank: the loan it offers.
  await tabTo(page, /Bank/);
  await press(page, 'Enter');
  await arrive(page, '/game/bank');
  await tabTo(page, /^Borrow [\d,]+ gold$/);
  await press(page, 'Enter');
  await notice(page, 'The bank of Lumeth lends you');

  // The market: grain into Aurelia's hold, through the holder picker.
  await tabTo(page, /^Market$/, { back: true });
  await press(page, 'Enter');
  await arrive(page, '/game/market');
  await tabTo(page, /Grain\s*Staple/);
  await press(page, 'Enter');
  await tabTo(page, /^Buy \d+ Grain for /);
  await press(page, 'Enter');
  await page.getByRole('dialog').waitFor();
  assert.match((await focused(page)).name, /Aurelia/);
  await press(page, 'Enter');
  await notice(page, 'Bought');
  assert.ok((await saved(page)).ships[0].cargo.grain.qty > 0);

  // The map: arrow keys move the chart, + and − zoom it; the course is set from a port.
  await tabTo(page, /^Map$/, { back: true });
  await press(page, 'Enter');
  await arrive(page, '/game/map');
  const chart = await tabTo(page, /^The chart/);
  assert.equal(chart.tag, 'DIV');
  const scroll = () => page.evaluate(() => [document.querySelector('.map-scroll').scrollLeft, document.querySelector('.map-box').offsetWidth]);
  const [left, width] = await scroll();
  await press(page, 'ArrowRight');
  await page.waitForFunction((was) => document.querySelector('.map-scroll').scrollLeft > was, left);
  await press(page, '+');
  await page.waitForFunction((was) => document.querySelector('.map-box').offsetWidth > was, width);
  await press(page, '-');
  await page.waitForFunction((was) => document.querySelector('.map-box').offsetWidth === was, width);
  // The home port tells what matters there.
  const lumeth = await tabTo(page, /^Enter the town of Lumeth\b/);
  assert.match(lumeth.description, /^Your home port\. In port: Aurelia/);
  await tabTo(page, /^Start voyage$/);
  await press(page, 'Enter');
  const ostrava = await tabTo(page, /^Sail to Ostrava Reach/, { back: true });
  assert.match(ostrava.name, /^Sail to Ostrava Reach, \d+ hours$/);
  await press(page, 'Enter');
  await notice(page, 'Aurelia sets sail for Ostrava Reach');
  // Her marker is named with her state.
  const ship = await tabTo(page, /^Aurelia: /);
  assert.match(ship.name, /^Aurelia: At sea → Ostrava Reach · \d+ h$/);
  assert.equal((await saved(page)).ships[0].voyage.to, 'ostrava');
  assert.deepEqual(errors, []);
  await page.close();
});

test('by the keyboard alone: a storm answered, then the decree read and sealed', async () => {
  const ticks = Array.from({ length: 8 }, () => ({ type: 'tick' }));
  const base = await gameAfter([{ type: 'found', home: 'lumeth', name: 'Aurelia' }, ...ticks]);
  const state = { ...base, events: [{ kind: 'storm', shipId: 's1', loss: 30, delay: 2 }] };
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, '/game/town', state);

  const storm = page.getByRole('dialog', { name: 'A storm ahead of Aurelia' });
  await storm.waitFor();
  await tabTo(page, /^Shelter in a cove/);
  // Escape does not dismiss a sea event: it waits for an answer.
  await press(page, 'Escape');
  assert.equal(await storm.isVisible(), true);
  await press(page, 'Enter');
  await storm.waitFor({ state: 'detached' });

  // The courier follows at once and has the focus; Later would put it off.
  const courier = page.getByRole('dialog', { name: 'The Silk Monopoly' });
  await courier.waitFor();
  await tabTo(page, /^Read the decree$/);
  await press(page, 'Enter');
  await arrive(page, '/game/decree');
  await tabTo(page, /Politely decline/);
  await tabTo(page, /^Seal: /);
  await press(page, 'Enter');
  await notice(page, 'Decree sealed: Politely decline.');
  const game = await saved(page);
  assert.deepEqual(game.history.map((h) => h.choice), ['refuse']);
  assert.equal(game.events.length, 0);
  assert.deepEqual(errors, []);
  await page.close();
});
