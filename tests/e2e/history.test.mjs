// The house's history in Chromium: the fortunes chart and profit by good on
// the ledger, a ship's record, and the chronicle with its picture. Every figure
// the page shows is checked against the engine's own answer for the same game.
import assert from 'node:assert/strict';
import { mkdtemp, readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { before, test } from 'node:test';
import { campaignGame, engineCall, gameAfter } from '../support/game.mjs';
import { openPage } from '../support/pages.mjs';

/** A page on `state` with `storedTexts` beside the save, its text read as written rather than in the theme's capitals. */
async function open(path, state, storedTexts) {
  const opened = await openPage(path, state, undefined, storedTexts);
  await plain(opened.page);
  return opened;
}
const plain = (page) => page.addStyleTag({ content: '* { text-transform: none !important; }' });

const text = async (locator) => (await locator.innerText()).replace(/\s+/g, ' ').trim();
const rows = async (locator) => (await locator.allInnerTexts()).map((row) => row.replace(/\s+/g, ' ').trim());

/** Reads `read` until `check` holds (or fails after a few seconds), for what the page shows after a key or a click. */
async function until(read, check, what) {
  let last;
  for (const deadline = Date.now() + 5000; Date.now() < deadline; await new Promise((r) => setTimeout(r, 50))) {
    last = await read();
    if (check(last)) return last;
  }
  assert.fail(`${what}: last read ${JSON.stringify(last)}`);
}

// A late game: the scripted merchant's campaign stopped two thirds of the way,
// with the history the runtime wrote beside it, paused and without a dialog
// open, so nothing moves or covers the screens while the test reads them.
let late;
let stored;
let keys;
before(async () => {
  const played = await campaignGame(1, 2 / 3);
  keys = await engineCall('runtime.storageKeys');
  late = { ...played.state, events: [], decree: null, speed: 0 };
  stored = { [keys.history]: played.history };
});

// A history is matched to its game by the game's seed, which moves as the game
// plays, so a late game loaded from storage begins a fresh history instead of
// carrying on its own. The tests that load one wait for the engine to match
// them by something that stays put.

/** The engine's answer to `method` on `state` and its stored history, loaded as the page loads them. */
async function askOn(state, method, params = {}) {
  await engineCall('runtime.start', { storage: { [keys.save]: JSON.stringify(state), ...stored }, now: 0 });
  return engineCall(method, params);
}

const gold = (amount) => engineCall('formatGold', { amount });
/** The key's rows for day `i` of an engine fortunes answer, as the page writes them. */
const keyFor = async (fortunes, i) => Promise.all(fortunes.houses.map(async (house, h) => `${house.name} ${await gold(fortunes.wealth[h][i])}`));

test('a late game charts the four houses apart, reads a day from the keyboard and switches its span', async () => {
  const year = await askOn(late, 'history.fortunes', { range: 'year' });
  const voyage = await askOn(late, 'history.fortunes', { range: 'voyage' });
  assert.equal(year.houses.length, 4);
  assert.ok(voyage.days.length > year.days.length && year.days.length > 2, 'the voyage reaches further back than the year');

  const { page, errors } = await open('/game/ledger', late, stored);
  const panel = page.getByRole('region', { name: 'Fortunes of the houses' });
  const chart = panel.getByRole('group', { name: /Wealth of the houses by day/ });
  await chart.locator('canvas').waitFor();
  const key = panel.locator('.fortunes-key');
  assert.equal(await text(key.locator('.fortunes-day')), year.dates.at(-1));
  assert.deepEqual(await rows(key.locator('li')), await keyFor(year, year.days.length - 1));
  assert.equal(await key.locator('li.player .fortunes-house').innerText(), year.houses.find((h) => h.player).name);

  // Four lines, each its own colour and dash, and the player's drawn in gold.
  const swatches = await key.locator('li line').evaluateAll((lines) => lines.map((l) => `${l.getAttribute('stroke')} ${l.getAttribute('stroke-dasharray')}`));
  assert.equal(new Set(swatches).size, 4, swatches.join(' | '));
  const goldPixels = await chart.locator('canvas').evaluate((canvas) => {
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let count = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] > 225 && data[i + 1] > 180 && data[i + 1] < 220 && data[i + 2] < 120) count++;
    return count;
  });
  assert.ok(goldPixels > 100, `${goldPixels} gold pixels`);

  // Tab reaches the chart after the span switch and the chronicle's link; the arrows walk its days.
  await panel.getByRole('button', { name: 'Whole voyage' }).focus();
  await page.keyboard.press('Tab');
  assert.equal(await panel.getByRole('link', { name: 'Read the chronicle' }).evaluate((el) => el === document.activeElement), true);
  await page.keyboard.press('Tab');
  assert.equal(await chart.evaluate((el) => el === document.activeElement), true);
  await page.keyboard.press('ArrowLeft');
  await until(() => text(key.locator('.fortunes-day')), (day) => day === year.dates.at(-2), 'a day back');
  assert.deepEqual(await rows(key.locator('li')), await keyFor(year, year.days.length - 2));
  await page.keyboard.press('Home');
  await until(() => text(key.locator('.fortunes-day')), (day) => day === year.dates[0], 'the year’s first day');
  assert.match(await page.locator('.fortunes-chart [aria-live]').innerText(), new RegExp(`^${year.dates[0]}: `));

  // The whole voyage: the same keys now reach its first day.
  await panel.getByRole('button', { name: 'Whole voyage' }).click();
  assert.equal(await panel.getByRole('button', { name: 'Whole voyage' }).getAttribute('aria-pressed'), 'true');
  await chart.focus();
  await page.keyboard.press('Home');
  await until(() => text(key.locator('.fortunes-day')), (day) => day === voyage.dates[0], 'the voyage’s first day');
  assert.deepEqual(await rows(key.locator('li')), await keyFor(voyage, 0));
  assert.deepEqual(errors, []);
  await page.close();
});

test('the ship screen keeps each ship’s record and the ledger each good’s profit', async () => {
  const records = await askOn(late, 'history.records');
  // A ship still in the fleet, with voyages behind her.
  const ship = records.ships.find((s) => !s.lost && s.voyages > 0 && late.ships.some((own) => own.id === s.id));
  assert.ok(ship && records.goods.length > 0, 'the merchant has sailed and sold');

  const { page, errors } = await open('/game/fleet/ship', { ...late, shipId: ship.id }, stored);
  const record = page.locator('.ship-record');
  await record.waitFor();
  assert.equal(await text(record), `Lifetime profit ${await gold(ship.profit)} Voyages ${ship.voyages}`);

  await page.getByRole('navigation', { name: 'Places' }).getByRole('link', { name: 'Ledger' }).click();
  const profit = page.getByRole('region', { name: 'Profit by good' });
  await profit.locator('li').first().waitFor();
  assert.deepEqual(await rows(profit.locator('li')), await Promise.all(records.goods.map(async (g) => `${g.name} ${await gold(g.profit)}`)));
  assert.deepEqual(errors, []);
  await page.close();
});

test('the chronicle opens from the end dialog and from the ledger, and is kept as a PNG picture', async () => {
  const ended = { ...late, status: 'ended' };
  const chronicle = await askOn(ended, 'history.chronicle');
  const { page, errors } = await open('/game/ledger', ended, stored);
  await page.getByRole('dialog').getByRole('button', { name: 'Read the chronicle' }).click();
  await page.waitForURL('**/game/chronicle');
  const book = page.getByRole('article', { name: chronicle.title });
  await book.waitFor();
  assert.equal(await text(book.locator('.caption')), 'Year 20 has ended');
  assert.equal(await book.getByRole('dialog').count(), 0);
  const moments = book.getByRole('region', { name: 'Moments of the voyage' }).locator('li');
  assert.deepEqual(await rows(moments), chronicle.moments.map((m) => `${m.date} ${m.text}`));
  const ranking = await rows(book.getByRole('region', { name: 'The final ranking' }).locator('li'));
  assert.deepEqual(ranking, await Promise.all(chronicle.ranking.map(async (r) => `${r.rank}. ${r.name}${r.player ? ' (you)' : ''} ${await gold(r.wealth)}`)));
  await book.locator('.fortunes-plot canvas').waitFor();

  const [download] = await Promise.all([page.waitForEvent('download'), book.getByRole('button', { name: 'Save as a picture' }).click()]);
  assert.equal(download.suggestedFilename(), 'chronicle.png');
  const file = join(await mkdtemp(join(tmpdir(), 'chronicle-')), download.suggestedFilename());
  await download.saveAs(file);
  const png = await readFile(file);
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.equal(png.readUInt32BE(16), 1800, 'the picture is its 1200-unit page at 1.5 pixels a unit');
  assert.ok(png.readUInt32BE(20) > 1800, 'tall enough for the chart and the moments');

  // Back on the ledger the game is still over; during play the ledger leads here too.
  await book.getByRole('link', { name: '← Ledger' }).click();
  await page.getByRole('dialog').waitFor();
  await page.close();

  const playing = await open('/game/ledger', late, stored);
  await playing.page.getByRole('link', { name: 'Read the chronicle' }).click();
  await playing.page.locator('.chronicle-head .caption').waitFor();
  assert.equal(await text(playing.page.locator('.chronicle-head .caption')), 'The voyage so far');
  assert.equal(await playing.page.getByRole('region', { name: 'The ranking today' }).count(), 1);
  assert.deepEqual([...errors, ...playing.errors], []);
  await playing.page.close();
});

test('a save from before the history, or beside a broken one, opens the ledger, the ship and the chronicle with a history begun', async () => {
  const state = await gameAfter([{ type: 'found', home: 'lumeth' }, ...Array.from({ length: 3 }, () => ({ type: 'tick' }))]);
  for (const [what, history] of [
    ['no history', {}],
    ['a broken history', { [keys.history]: '{"voyage":' }],
  ]) {
    const { page, errors } = await open('/game/ledger', { ...state, speed: 0 }, history);
    const key = page.getByRole('region', { name: 'Fortunes of the houses' }).locator('.fortunes-key');
    await key.locator('li').nth(3).waitFor();
    assert.equal((await rows(key.locator('li'))).length, 4, what);
    assert.match(await text(key.locator('.fortunes-day')), /^Day \d+ of \w+, Year 14$/, what);
    assert.equal(await text(page.getByRole('region', { name: 'Profit by good' })), "Profit by good No goods sold yet. Each sale's profit is counted here.", what);

    // The other screens that read the history, once.
    if (what === 'no history') {
      await page.goto(new URL('/game/fleet/ship', page.url()).href);
      await plain(page);
      await page.locator('.ship-record').waitFor();
      assert.equal(await text(page.locator('.ship-record')), 'Lifetime profit 0 Voyages 0', what);

      await page.goto(new URL('/game/chronicle', page.url()).href);
      await plain(page);
      await page.getByRole('heading', { name: 'The Voyage of House Aurel So Far' }).waitFor();
      assert.equal(await page.getByRole('alert').count(), 0, what);
    }
    assert.deepEqual(errors, [], what);
    await page.close();
  }
});

// A save carries no mark of its voyage, so a history of another voyage with the same level, mode and
// start is taken for this one's; kept here as the fault it is until voyages carry an identity.
test('another voyage’s history beside a save is not taken for its own', { todo: 'voyages carry no identity yet' }, async () => {
  const state = await gameAfter([{ type: 'found', home: 'lumeth' }, ...Array.from({ length: 3 }, () => ({ type: 'tick' }))]);
  const { page, errors } = await open('/game/ledger', { ...state, speed: 0 }, stored);
  await page.getByRole('region', { name: 'Profit by good' }).waitFor();
  assert.equal(await text(page.getByRole('region', { name: 'Profit by good' })), "Profit by good No goods sold yet. Each sale's profit is counted here.");
  assert.deepEqual(errors, []);
  await page.close();
});
