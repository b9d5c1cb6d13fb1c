// The town screen as a player uses it: raising buildings in the home quarter,
// meeting refusals, reading the needs of the ranks, visiting a foreign port
// and setting course for it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { engineCall, gameAfter, openWithSave } from '../support/game.mjs';

/** A game founded at Greywater, with `changes` laid over the saved record. */
async function homeGame(changes = {}, actions = []) {
  const state = await gameAfter([{ type: 'found', home: 'greywater' }, ...actions]);
  return { ...state, ...changes };
}

async function openTown(state, width = 1440) {
  const page = await browser.newPage({ viewport: { width, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, '/game/town', state);
  await page.waitForSelector('.town');
  return { page, errors };
}

/** Waits for the notice saying exactly `text`. */
async function toastSays(page, text) {
  const toast = page.locator('.toast:not(.toast-news)').filter({ hasText: text });
  await toast.waitFor({ timeout: 3000 });
  assert.equal(await toast.textContent(), text);
}
/** A barred control looks unavailable but still takes the player's click. */
const clickBarred = (locator) => locator.click({ force: true });
const text = (page, selector) => page.locator(selector).first().textContent();

test('raising a house grows the quarter, its people and its purse', async () => {
  const { page, errors } = await openTown(await homeGame());
  assert.equal(await page.getByRole('region', { name: 'Greywater · Aurel Quarter' }).count(), 1);
  assert.equal(await text(page, '.kontor-pill'), 'Kontor · Level 1');
  assert.equal(await text(page, '.kontor-card .caption'), 'Level 1 · 88 / 0 dock storage');
  assert.equal(await text(page, '.kontor-purse'), 'Taxes 5 − wages 6 = −1.2 gold a day');
  assert.equal(await page.locator('.kontor-card .bar.risk').count(), 1);
  assert.equal(await text(page, '.build-entry:has-text("Kontor") .pill'), 'Lv 1');
  assert.equal(await text(page, '.build-entry:has-text("Timber House") .pill'), '×6');

  await page.locator('.build-entry', { hasText: 'Timber House' }).click();
  const dialog = page.getByRole('dialog');
  assert.equal(await dialog.locator('.caption').textContent(), 'Housing · 6 Built');
  assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Close');
  assert.deepEqual(await dialog.locator('.cost-chip').allTextContents(), ['Gold 2,500 / 150', 'Timber 12 / 4']);
  await dialog.getByRole('button', { name: 'Build · 150 gold' }).click();

  await toastSays(page, 'Timber House built in the Aurel Quarter.');
  assert.equal(await dialog.count(), 0);
  assert.equal(await text(page, '.build-entry:has-text("Timber House") .pill'), '×7');
  assert.equal(await text(page, '.needs-rank h3'), 'Peasants · 56');
  assert.equal(await text(page, '.needs-status'), '7 houses · Needs unmet — satisfaction is falling');
  assert.equal(await text(page, '.kontor-purse'), 'Taxes 6 − wages 6 = −0.4 gold a day');
  assert.match(await text(page, '.kontor-goods'), /Timber8/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a building the house cannot raise shows why, and a click only repeats it', async () => {
  const { page, errors } = await openTown(await homeGame());
  const cases = [
    ['Dock Shop', 'Kontor is short of 4 bricks', ['Gold 2,500 / 500', 'Timber 12 / 6', 'Bricks 0 / 4']],
    ['Cathedral', 'Needs 16 Burghers', ['Gold 2,500 / 8,000', 'Stone 12 / 40']],
    ['Kontor', 'Level 2 needs Burghers in your quarter', ['Gold 2,500 / 1,400', 'Timber 12 / 8', 'Bricks 0 / 12']],
  ];
  for (const [name, reason, chips] of cases) {
    const entry = page.locator('.build-entry', { hasText: name });
    assert.equal(await entry.locator('.build-ready').count(), 0, name);
    await entry.click();
    const dialog = page.getByRole('dialog');
    assert.deepEqual(await dialog.locator('.cost-chip').allTextContents(), chips, name);
    const button = dialog.locator('.actions .wood').first();
    assert.equal(await button.textContent(), reason);
    assert.equal(await button.getAttribute('aria-disabled'), 'true');
    await clickBarred(button);
    await toastSays(page, reason);
    assert.equal(await dialog.count(), 1, 'the dialog stays open');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  }
  // The dock shop lacks bricks alone: its chip is red, the others green.
  await page.locator('.build-entry', { hasText: 'Dock Shop' }).click();
  assert.deepEqual(await page.locator('.cost-chip.short').allTextContents(), ['Bricks 0 / 4']);
  await page.locator('.veil').click({ position: { x: 5, y: 5 } });
  await page.getByRole('dialog').waitFor({ state: 'detached' });
  assert.equal(await text(page, '.build-entry:has-text("Dock Shop") .bitem-text small'), '500 gold · 6 timber · 4 bricks');
  assert.equal(await page.locator('.build-entry:has-text("Dock Shop") .pill').count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test('each rank of the quarter says how its houses fare', async () => {
  const house = (rank, met) => ({ rank, met, sat: 80 });
  const state = await homeGame({
    built: { kontor: 1, chapel: 1, market: 1, cathedral: 1 },
    favour: 75,
    houses: [house(0, 2), house(0, 1), house(2, 0)],
    kontor: { wine: { qty: 5, avg: 30 }, silk: { qty: 5, avg: 100 } },
  });
  const { page, errors } = await openTown(state);
  const ranks = await page.locator('.needs-rank').evaluateAll((columns) =>
    columns.map((column) => [
      column.querySelector('h3').textContent,
      [...column.querySelectorAll('.need')].map((chip) => chip.textContent),
      column.querySelector('.needs-status').textContent,
    ]),
  );
  assert.deepEqual(ranks, [
    ['Peasants · 16', ['✓ Fish', '✓ Cider', '✓ Chapel'], '2 houses · Rising to Burghers in 2 days'],
    ['Burghers · 0', ['✕ Bread', '✓ Market Hall', '✓ Silk'], '0 houses · None yet'],
    ['Patricians · 8', ['✓ Wine', '✓ Silk', '✓ Cathedral', '✓ Favour 70+'], '1 house · Content'],
  ]);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a foreign town describes itself, leads to its places and takes the ship there', async () => {
  const { page, errors } = await openTown(await homeGame({}, [{ type: 'view', port: 'varenne' }]));
  const panel = page.getByRole('complementary', { name: 'About Port Varenne' });
  assert.equal(await panel.count(), 1);
  assert.equal(await page.locator('.needs-strip, .kontor-card, .kontor-marker').count(), 0);
  assert.equal(await page.getByRole('region', { name: 'Port Varenne', exact: true }).count(), 1);
  assert.equal(
    await page.locator('[data-place="harbour"] a').getAttribute('aria-label'),
    'Harbour: None of your ships are here',
  );
  assert.equal(
    await page.locator('[data-place="armourer"] a').getAttribute('aria-label'),
    'Armourer: Swordsmiths of Varenne · swords',
  );
  assert.equal(await text(page, '.town-ship'), 'Aurelia: Docked at Greywater');

  // What the market pays well for and sells cheap, from its multipliers: the three
  // furthest past 5% either way, goods for building left out.
  const state = await homeGame({}, [{ type: 'view', port: 'varenne' }]);
  const goods = (await engineCall('catalogue')).goods.filter((good) => !good.material);
  const quotes = [];
  for (const good of goods) {
    const mult = await engineCall('priceMultiplier', { state, port: 'varenne', good: good.id });
    const price = await engineCall('marketPrice', { state, port: 'varenne', good: good.id });
    quotes.push({ name: good.name, mult, price });
  }
  const rows = async (pick, order, side) =>
    Promise.all(
      quotes
        .filter((q) => pick(q.mult))
        .sort((a, b) => order(a.mult, b.mult))
        .slice(0, 3)
        .map(async (q) => [q.name, await engineCall('formatGold', { amount: q.price[side] })]),
    );
  const shown = await panel.locator('.trade-rows').evaluateAll((lists) =>
    lists.map((list) => [...list.querySelectorAll('div')].map((row) => [row.children[0].textContent, row.children[1].textContent])),
  );
  assert.deepEqual(shown, [
    await rows((m) => m > 1.05, (a, b) => b - a, 'sell'),
    await rows((m) => m < 0.95, (a, b) => a - b, 'buy'),
  ]);
  assert.equal(shown[0].length, 3);

  // Setting course sends her off and the sign follows her to sea.
  const course = page.locator('.town-course');
  assert.match(await course.textContent(), /^Set course here · \d+ hours?$/);
  const hours = (await course.textContent()).replace('Set course here · ', '');
  await course.click();
  await toastSays(page, `Aurelia sets course for Port Varenne — ${hours}.`);
  assert.equal(await course.count(), 0);
  assert.match(await text(page, '.town-ship'), /^Aurelia: At sea → Port Varenne · \d+ h$/);
  assert.equal(await page.getByRole('button', { name: 'Normal speed' }).getAttribute('aria-pressed'), 'true');

  // The armourer's place opens the ship screen at her armoury.
  await page.locator('[data-place="armourer"] a').click();
  await page.waitForSelector('#armoury');
  assert.equal(await page.evaluate(() => `${location.pathname}${location.hash}`), '/game/fleet/ship#armoury');
  await page.goBack();
  await page.waitForSelector('.town');

  await panel.getByRole('button', { name: 'Go to Greywater' }).click();
  assert.equal(await page.getByRole('complementary', { name: 'Build menu' }).count(), 1);
  assert.equal(await page.locator('.needs-strip').count(), 1);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the places lead to their screens, at home and in a narrow window', async () => {
  const { page, errors } = await openTown(await homeGame(), 1000);
  const notes = await page
    .locator('.place-spot a')
    .evaluateAll((pins) => pins.map((pin) => [pin.getAttribute('href'), pin.getAttribute('aria-label')]));
  assert.deepEqual(notes, [
    ['/game/market', 'Market: Buy and sell goods · tariff 3%'],
    ['/game/fleet', 'Harbour: Aurelia at the quay'],
    ['/game/decree', 'Town Hall: Imperial decrees are read here'],
    ['/game/insurer', 'Insurer: Ship insurance · 25% off every premium'],
    ['/game/bank', 'Bank: Loans at 4% every 30 days'],
    ['/game/dock', 'Dock Storage: You have none here · 860 gold a lot'],
    ['/game/fleet/shipyard', 'Shipyard: Ships at 100% of the list price'],
    ['/game/ledger', 'Counting House: The ledger of the great houses'],
  ]);
  // Narrow: the side panel stands below the town at full width.
  const [view, side] = await Promise.all([page.locator('.town-view').boundingBox(), page.locator('.town-side').boundingBox()]);
  assert.ok(side.y >= view.y + view.height, 'the build menu is below the town');
  assert.equal(Math.round(side.width), 1000);
  await page.locator('[data-place="dock"] a').click();
  await page.waitForSelector('.dock');
  assert.equal(await page.evaluate(() => location.pathname), '/game/dock');
  assert.deepEqual(errors, []);
  await page.close();
});
