// The market screen, played in Chromium: trading on the ticket, storage,
// contracts and browsing another port's prices.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { engineCall, gameAfter, openWithSave } from '../support/game.mjs';

const FOUND = { type: 'found', home: 'lumeth', name: 'Aurelia' };

/** A page on the market with `state` as the saved voyage. */
async function openMarket(state) {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, '/game/market', state);
  await page.waitForSelector('.market-screen');
  return { page, errors };
}

/** The game as the page last saved it. */
async function saved(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2') ?? 'null'));
}

const ticket = (page) => page.getByRole('complementary', { name: 'Trade ticket' });
const confirm = (page) => page.locator('.market-confirm');
const quantity = (page) => page.locator('#market-qty');
const notice = (page) => page.locator('.toast').last();
/** The status bar's chips, caption → value. */
async function chips(page) {
  const all = await page.locator('.status-chips .chip').evaluateAll((list) =>
    list.map((chip) => [chip.querySelector('.cap').textContent, chip.querySelector('.val').textContent]),
  );
  return Object.fromEntries(all);
}

test('a new voyage opens on silk to buy; typed and stepped quantities stay within what can be bought', async () => {
  const { page, errors } = await openMarket(await gameAfter([FOUND], { seed: 1404 }));
  assert.equal(await page.locator('.market-sign h1').textContent(), 'Lumeth Bazaar');
  assert.equal(await ticket(page).locator('.market-chosen h2').textContent(), 'Silk');
  assert.equal(await page.getByRole('button', { name: 'Buy', exact: true }).getAttribute('aria-pressed'), 'true');
  // 10 asked for, but 2,500 gold buys only 6 silk at Lumeth in spring.
  assert.equal(await quantity(page).inputValue(), '6');
  assert.equal(await page.locator('.market-limit span').textContent(), 'Up to 6 (gold & space)');

  const cases = [
    ['type', '999', '6'],
    ['press', 'Decrease by 10', '0'],
    ['press', 'Increase by 1', '1'],
    ['press', 'Increase by 10', '6'],
    ['type', '4', '4'],
    ['press', 'Decrease by 10', '0'],
    ['type', 'abc', '0'],
    ['type', '3 bales', '3'],
    ['press', 'Decrease by 1', '2'],
  ];
  for (const [how, what, shown] of cases) {
    if (how === 'type') await quantity(page).fill(what);
    else await page.getByRole('button', { name: what, exact: true }).click();
    assert.equal(await quantity(page).inputValue(), shown, `${how} ${what}`);
  }
  await page.getByRole('button', { name: 'Max', exact: true }).click();
  assert.equal(await quantity(page).inputValue(), '6');

  await page.getByRole('button', { name: 'Held', exact: true }).click();
  assert.equal(await page.locator('.market-empty').textContent(), 'Nothing here. Aurelia holds no goods of this kind.');
  await page.getByRole('button', { name: 'Luxuries', exact: true }).click();
  assert.deepEqual(
    await page.locator('.market-row b').allTextContents(),
    ['Silk', 'Spice', 'Dyes', 'Glass', 'Porcelain'],
  );
  assert.deepEqual(errors, []);
  await page.close();
});

test('buying five silk asks who loads it, then fills the hold and takes the gold', async () => {
  const { page, errors } = await openMarket(await gameAfter([FOUND], { seed: 1404 }));
  assert.deepEqual(await chips(page), { Treasury: '2,500', 'Aurelia hold': '120 / 500', 'Favour · Favoured': '68' });
  await quantity(page).fill('5');
  assert.equal(await page.locator('.market-total b').textContent(), '1,817');
  assert.equal(await confirm(page).textContent(), 'Buy 5 Silk for 1,817 · choose who loads');
  await confirm(page).click();

  const picker = page.getByRole('dialog');
  assert.equal(await picker.locator('h2').textContent(), 'Who loads it?');
  assert.equal(await picker.locator('.caption').textContent(), 'Buying 5 Silk');
  const storage = picker.getByRole('button', { name: /Dock storage/ });
  assert.equal(await storage.isDisabled(), true);
  assert.match(await storage.textContent(), /Kontor and shops · 88 \/ 0 used · room for 0No room/);
  // Escape closes it and nothing is bought; the picker is listening once it holds the focus.
  await picker.locator(':focus').waitFor();
  await page.keyboard.press('Escape');
  await picker.waitFor({ state: 'detached' });
  assert.equal((await saved(page)).gold, 2500);

  await confirm(page).click();
  await page.getByRole('dialog').getByRole('button', { name: /Aurelia/ }).click();
  assert.equal(await notice(page).textContent(), 'Bought 5 Silk for 1,817 gold — loaded onto Aurelia');
  assert.deepEqual(await chips(page), { Treasury: '683', 'Aurelia hold': '125 / 500', 'Favour · Favoured': '68' });
  const game = await saved(page);
  assert.equal(game.gold, 683);
  assert.deepEqual(game.ships[0].cargo.silk, { qty: 5, avg: 363, at: 'lumeth' });
  assert.equal(await quantity(page).inputValue(), '0');
  assert.equal(await page.locator('.market-row.chosen span').last().textContent(), '5 · 363');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a refused purchase shows its reason and changes nothing', async () => {
  const atSea = await gameAfter([FOUND, { type: 'sail', shipId: 's1', to: 'varenne' }], { seed: 1404 });
  const { page, errors } = await openMarket(atSea);
  assert.equal(await page.locator('.market-sign h1').textContent(), 'Port Varenne Bazaar');
  assert.equal(await confirm(page).textContent(), 'Aurelia is at sea');
  assert.equal(await confirm(page).getAttribute('aria-disabled'), 'true');
  // A disabled control can still be clicked: it says why, and does nothing.
  await confirm(page).click({ force: true });
  assert.equal(await notice(page).textContent(), 'Aurelia is at sea');
  assert.equal((await saved(page)).gold, 2500);
  assert.equal(await page.getByRole('link', { name: 'Follow Aurelia on the map' }).getAttribute('href'), '/game/map');
  assert.deepEqual(errors, []);
  await page.close();
});

test('silk brought from Lumeth sells at Kesh Amar with high demand backing the price', async () => {
  const state = await gameAfter([FOUND], { seed: 1404 });
  state.ships[0].port = 'kesh';
  state.ships[0].cargo = { silk: { qty: 10, avg: 363, at: 'lumeth' } };
  state.view = 'kesh';
  state.flags = { ...state.flags, saltTax: state.day + 10 };
  const { page, errors } = await openMarket(state);
  assert.equal(await page.locator('.market-salt').textContent(), 'Salt tax: 5 gold per unit sold');
  assert.equal(await page.getByRole('button', { name: 'Sell', exact: true }).getAttribute('aria-pressed'), 'true');
  assert.equal(await quantity(page).inputValue(), '10');
  const summary = await page.locator('.market-summary').innerText();
  assert.match(summary, /You paid, on average\s+363 × 10 = 3,630/);
  assert.match(summary, /Selling at, on average\s+423 × 10 = 4,228/);
  assert.match(summary, /▲ High demand: every unit paid at least 6% over your cost, after tariff/);
  assert.match(summary, /Tariff 9%\s+− 381/);
  assert.match(summary, /You receive\s+3,847/);
  assert.match(summary, /Profit\s+22 a unit · \+6% on what you paid\s+▲ \+ 217/);
  assert.equal(await confirm(page).textContent(), 'Sell 10 Silk for 3,847');
  await confirm(page).click();
  assert.equal(await notice(page).textContent(), 'Sold 10 Silk from Aurelia for 3,847 gold');
  assert.equal((await saved(page)).gold, 2500 + 3847);
  assert.equal(await confirm(page).textContent(), 'None held by Aurelia');
  assert.deepEqual(errors, []);
  await page.close();
});

test('goods move between the docked ship and dock storage, both ways', async () => {
  const state = await gameAfter([FOUND, { type: 'buyDock', port: 'lumeth' }, { type: 'trade', holder: 's1', side: 'buy', good: 'silk', qty: 4 }], {
    seed: 1404,
  });
  const { page, errors } = await openMarket(state);
  await page.getByRole('button', { name: 'To storage', exact: true }).click();
  assert.equal(await quantity(page).inputValue(), '4');
  assert.equal(await page.locator('.market-limit span').textContent(), 'Up to 4 can move into the dock storage');
  assert.match(await page.locator('.market-summary').innerText(), /From the ship to the dock storage\s+No cost/);
  await confirm(page).click();
  assert.equal(await notice(page).textContent(), 'Stored 4 Silk in the dock storage');
  assert.equal((await saved(page)).kontor.silk.qty, 4);
  assert.equal(await confirm(page).textContent(), 'Nothing to store, or the dock storage is full');

  await page.getByRole('group', { name: 'Trade for' }).getByRole('button', { name: 'Dock storage' }).click();
  assert.match(await page.locator('.market-sign').innerText(), /Tariff 5% · trading from your dock storage/);
  await page.getByRole('button', { name: 'To ship', exact: true }).click();
  await quantity(page).fill('3');
  assert.equal(await confirm(page).textContent(), 'Load 3 Silk');
  await confirm(page).click();
  assert.equal(await notice(page).textContent(), 'Loaded 3 Silk onto Aurelia');
  const game = await saved(page);
  assert.equal(game.kontor.silk.qty, 1);
  assert.equal(game.ships[0].cargo.silk.qty, 3);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the starting Kontor has no room: nothing can be stored', async () => {
  const state = await gameAfter([FOUND, { type: 'trade', holder: 's1', side: 'buy', good: 'grain', qty: 10 }], { seed: 1404 });
  const { page } = await openMarket(state);
  await page.getByRole('button', { name: /^Grain/ }).click();
  await page.getByRole('button', { name: 'To storage', exact: true }).click();
  assert.equal(await page.locator('.market-limit span').textContent(), 'Up to 0 can move into the dock storage');
  assert.equal(await confirm(page).textContent(), 'Nothing to store, or the dock storage is full');
  await page.getByRole('group', { name: 'Trade for' }).getByRole('button', { name: 'Dock storage' }).click();
  assert.match(await page.locator('.market-space').innerText(), /Dock storage after trade\s+88 \/ 0/);
  assert.equal(await page.locator('.market-space .bar').getAttribute('class'), 'bar risk');
  await page.close();
});

test('a contract due here is delivered once the ship carries enough', async () => {
  const state = await gameAfter([FOUND], { seed: 1404 });
  state.contracts = [{ id: 900, title: 'Imperial order', good: 'silk', qty: 5, port: 'lumeth', deadline: 33, pay: 400, favour: 3, fail: 0 }];
  const short = await openMarket(state);
  const panel = short.page.locator('.market-contract');
  assert.equal(await panel.locator('p').nth(1).textContent(), 'Imperial order · 400 gold each · 1 days left');
  assert.equal(await panel.getByRole('button').textContent(), 'Needs 5 silk aboard (you have 0)');
  await panel.getByRole('button').click({ force: true });
  assert.equal((await saved(short.page)).contracts.length, 1);
  await short.page.close();

  state.ships[0].cargo = { silk: { qty: 6, avg: 300, at: 'kesh' } };
  const { page, errors } = await openMarket(state);
  await page.locator('.market-contract').getByRole('button', { name: 'Deliver 5 Silk for 2,000' }).click();
  assert.equal(await notice(page).textContent(), 'Delivered 5 Silk for 2,000 gold');
  const game = await saved(page);
  assert.deepEqual([game.contracts.length, game.gold, game.ships[0].cargo.silk.qty], [0, 4500, 1]);
  assert.equal(await page.locator('.market-contract').count(), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test("browsing another port's market: set course there, or go back to the ship's own", async () => {
  const state = await gameAfter([FOUND, { type: 'view', port: 'varenne' }], { seed: 1404 });
  const { page, errors } = await openMarket(state);
  assert.equal(await page.locator('.market-sign h1').textContent(), 'Port Varenne Bazaar');
  assert.equal(await page.locator('.market-browsing p').textContent(), 'Aurelia is docked at Lumeth. You are browsing prices here · safe passage.');
  assert.equal(await confirm(page).textContent(), 'Set course for Port Varenne · 96 hours');

  await page.getByRole('button', { name: 'Show the Lumeth market instead' }).click();
  assert.equal(await page.locator('.market-sign h1').textContent(), 'Lumeth Bazaar');
  assert.equal((await saved(page)).view, 'lumeth');
  await page.close();

  const again = await openMarket(state);
  await confirm(again.page).click();
  assert.equal(await notice(again.page).textContent(), 'Aurelia sets course for Port Varenne — 96 hours.');
  const game = await saved(again.page);
  assert.equal(game.ships[0].voyage.to, 'varenne');
  // The game was paused; setting course resumes it at the remembered speed.
  assert.equal(game.speed, 1);
  assert.deepEqual(errors, []);
  assert.deepEqual(again.errors, []);
  await again.page.close();
});

test("the ship screen's sell chip opens the market on that good, to sell all of it", async () => {
  const state = await gameAfter([FOUND], { seed: 1404 });
  state.ships[0].cargo = { silk: { qty: 4, avg: 340, at: 'lumeth' }, iron: { qty: 7, avg: 70, at: 'kesh' } };
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, '/game/fleet/ship', state);
  await page.getByRole('button', { name: /^Sell Iron: 7 aboard/ }).click();
  await page.waitForSelector('.market-screen');
  assert.equal(await ticket(page).locator('.market-chosen h2').textContent(), 'Iron');
  assert.equal(await page.getByRole('button', { name: 'Sell', exact: true }).getAttribute('aria-pressed'), 'true');
  assert.equal(await quantity(page).inputValue(), '7');

  // The hand-over is used once: the next visit opens as usual, on the silk she holds.
  await page.getByRole('link', { name: 'Map', exact: true }).click();
  await page.getByRole('link', { name: 'Market', exact: true }).click();
  assert.equal(await ticket(page).locator('.market-chosen h2').textContent(), 'Silk');
  assert.equal(await quantity(page).inputValue(), '4');
  assert.deepEqual(errors, []);
  await page.close();
});

test('selling through "Sell from where?": another ship than the current one sells only what she holds', async () => {
  let game = { ...(await gameAfter([FOUND], { seed: 1404 })), gold: 20000 };
  const reduceWith = async (action) => {
    const answer = await engineCall('reduce', { state: game, action });
    assert.ok(answer.changed, JSON.stringify(action));
    game = answer.state;
  };
  await reduceWith({ type: 'buyShip', ship: 'cog', port: 'lumeth' });
  const other = game.ships[1];
  await reduceWith({ type: 'trade', holder: other.id, side: 'buy', good: 'silk', qty: 3 });
  await reduceWith({ type: 'trade', holder: 's1', side: 'buy', good: 'silk', qty: 5 });
  await reduceWith({ type: 'ship', id: 's1' });
  await reduceWith({ type: 'rename', shipId: 's1', name: 'de Vries' });
  const gold = game.gold;

  const { page, errors } = await openMarket(game);
  // A ship's name opens the sentence as the player typed it.
  assert.match(await page.locator('.market-limit span').textContent(), /^de Vries holds 5 · paid [\d,]+ each$/);
  assert.match(await confirm(page).textContent(), /· choose whose$/);
  await confirm(page).click();
  const picker = page.getByRole('dialog', { name: 'Sell from where?' });
  await picker.locator(':focus').waitFor();
  assert.equal(await picker.locator('.caption').textContent(), 'Selling 5 Silk');
  const pills = await picker.locator('.market-candidate .pill').allTextContents();
  assert.equal(pills.length, 2, 'the two ships; the empty storage is not offered');
  assert.match(pills[0], /^Sell 5 · [\d,]+$/);
  assert.match(pills[1], /^Sell only 3 · [\d,]+$/);
  const total = Number(pills[1].split('· ')[1].replace(/,/g, ''));

  await picker.getByRole('button', { name: new RegExp(other.name) }).click();
  assert.equal(await notice(page).textContent(), `Sold 3 Silk from ${other.name} for ${pills[1].split('· ')[1]} gold`);
  const after = await saved(page);
  assert.equal(after.gold, gold + total);
  assert.equal(after.ships[1].cargo.silk?.qty ?? 0, 0);
  assert.equal(after.ships[0].cargo.silk.qty, 5, 'the current ship keeps her silk');
  assert.equal(after.shipId, 's1');
  assert.deepEqual(errors, []);
  await page.close();
});
