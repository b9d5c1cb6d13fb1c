// The harbour, ship and shipyard screens as a player uses them: buying a
// ship, renaming and arming her, running a route, and handing her cargo to
// the market and her next voyage to the map.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { engineCall, gameAfter, openWithSave } from '../support/game.mjs';

/** A game founded at Tirek Hold, whose armourer sells every arm, with `changes` laid over it. */
async function tirekGame(changes = {}, actions = []) {
  const state = await gameAfter([{ type: 'found', home: 'tirek' }, ...actions]);
  return { ...state, ...changes };
}

async function open(path, state, width = 1440) {
  const page = await browser.newPage({ viewport: { width, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, path, state);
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
/** The game as the runtime last saved it. */
const saved = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2')));
const path = (page) => page.evaluate(() => location.pathname);

test('a ship bought at the shipyard joins the harbour as the current ship', async () => {
  const { page, errors } = await open('/game/fleet/shipyard', await tirekGame({ gold: 20000 }));
  await page.waitForSelector('.shipyard');
  assert.match(
    await page.locator('.shipyard-intro').textContent(),
    /^The shipwrights of every town ask their own price\. Here it is 20% above the list price; the cheapest yard is at Port Varenne\. A ship bought here is launched at Tirek Hold,/,
  );
  const cards = await page.locator('.yard-card').evaluateAll((items) =>
    items.map((card) => [
      card.querySelector('h2').textContent,
      card.querySelector('.yard-price').textContent,
      card.querySelector('.yard-price').classList.contains('warn'),
      card.querySelector('.yard-badge').textContent,
      card.querySelector('.wood').textContent,
    ]),
  );
  assert.deepEqual(cards, [
    ['Cog', '3,600 gold', false, '✓ Requires: nothing — always available', 'Buy · 3,600 gold'],
    ['Hulk', '7,200 gold', false, '✕ Requires: Kontor level 2', 'Needs Kontor level 2'],
    ['Caravel', '9,000 gold', false, '✕ Requires: 300 Burghers', 'Needs 300 Burghers (you have 0)'],
    ['Great Carrack', '26,400 gold', true, '✕ Requires: Patricians and Favour 70', 'Needs Patricians and Favour 70'],
  ]);
  assert.deepEqual(
    await page.locator('.yard-card[data-class="hulk"] .yard-figures dd').allTextContents(),
    ['900', '6', '1', '×0.85', '90', '6'],
  );

  await clickBarred(page.locator('.yard-card[data-class="hulk"] .wood'));
  await toastSays(page, 'Needs Kontor level 2');
  assert.equal((await saved(page)).ships.length, 1);

  await page.getByRole('button', { name: 'Buy · 3,600 gold' }).click();
  await toastSays(page, 'A new Cog joins your fleet at Tirek Hold, unarmed.');
  await page.waitForSelector('.harbour');
  assert.equal(await path(page), '/game/fleet');
  assert.equal(await page.locator('.harbour-sign .tag').first().textContent(), '2 ships · wages 12 a day');
  const ships = await page.locator('.berthed-ship').evaluateAll((items) =>
    items.map((ship) => [ship.classList.contains('current'), ship.querySelector('.berthed-label').innerText]),
  );
  assert.deepEqual(ships, [
    [false, 'Aurelia\nCog · Docked at Tirek Hold\nHold 120 / 500 · ⚔ 0'],
    [true, 'Gilded Heron\nCog · Docked at Tirek Hold\nHold 120 / 500 · ⚔ 0'],
  ]);
  // Each is named by what a click does, then by all it shows.
  const names = await Promise.all((await page.locator('.berthed-ship').all()).map(async (ship) => (await ship.ariaSnapshot()).split(':\n')[0]));
  assert.deepEqual(names, [
    '- button "Go aboard Aurelia Cog · Docked at Tirek Hold Hold 120 / 500 · ⚔ 0"',
    '- button "Go aboard Gilded Heron Cog · Docked at Tirek Hold Hold 120 / 500 · ⚔ 0"',
  ]);

  // Aboard the first: the tabs name both ships, hers pressed.
  await page.getByRole('button', { name: 'Go aboard Aurelia' }).click();
  await page.waitForSelector('.ship-screen');
  assert.deepEqual(await page.locator('.ship-row [aria-pressed="true"]').allTextContents(), ['Aurelia']);
  await page.locator('.ship-row button', { hasText: 'Gilded Heron' }).click();
  assert.equal(await page.getByLabel('Ship name').inputValue(), 'Gilded Heron');
  assert.deepEqual(errors, []);
  await page.close();
});

test('renaming cleans the name, keeps 24 characters and ignores blanks', async () => {
  const { page, errors } = await open('/game/fleet/ship', await tirekGame());
  const field = page.getByLabel('Ship name');
  const cases = [
    // typed, shown after leaving the field, saved name, notice (none: nothing is dispatched)
    ['  Sea   Wolf  ', 'Sea Wolf', 'Sea Wolf', 'She sails as Sea Wolf from now on.'],
    ['Abcdefghijklmnopqrstuvwxyz0123', 'Abcdefghijklmnopqrstuvwx', 'Abcdefghijklmnopqrstuvwx', 'She sails as Abcdefghijklmnopqrstuvwx from now on.'],
    ['    ', 'Abcdefghijklmnopqrstuvwx', 'Abcdefghijklmnopqrstuvwx', null],
  ];
  for (const [typed, shown, name, notice] of cases) {
    await field.fill('');
    await field.pressSequentially(typed);
    await field.press('Enter');
    assert.equal(await field.inputValue(), shown, typed);
    assert.equal((await saved(page)).ships[0].name, name, typed);
    if (notice) await toastSays(page, notice);
  }
  // Escape puts the present name back and keeps the field in hand.
  await field.fill('Half typed');
  await field.press('Escape');
  assert.equal(await field.inputValue(), 'Abcdefghijklmnopqrstuvwx');
  assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Ship name');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the armoury sells arms by the lot and fills the ship up to her capacity', async () => {
  const { page, errors } = await open('/game/fleet/ship', await tirekGame({ gold: 5000 }));
  await page.waitForSelector('#armoury');
  assert.equal(await page.locator('#armoury h2').textContent(), 'Armoury · Garrison foundry');
  assert.equal(await page.locator('.ship-figures dd').first().textContent(), 'Unarmed');
  assert.match(
    await page.locator('.ship-warning').first().textContent(),
    /^Aurelia has no power to protect her cargo\. .*: Port Varenne, Saffronhold, Tirek Hold, Highcape, Skarholm, Qasr Dun, Cape Ember, Ostrava Reach\.$/,
  );
  const row = (item) => page.locator(`.arms-row[data-arm="${item}"]`);
  const steps = [
    ['swords', '+10', '10 swords aboard Aurelia · − 150 gold', '10 / 60'],
    ['cannon', '+1', '1 cannon aboard Aurelia · − 450 gold', '1 / 4'],
    ['powder', '+4', '4 kegs of powder aboard Aurelia · − 160 gold', '4 / 16'],
    ['swords', 'Fill · 750', '50 swords aboard Aurelia · − 750 gold', '60 / 60'],
  ];
  for (const [item, button, notice, have] of steps) {
    if (item === 'powder') {
      assert.equal(await page.locator('.ship-warning.warn').textContent(), '1 cannon cannot fire: each needs a keg of fire powder.');
    }
    await row(item).getByRole('button', { name: button }).click();
    await toastSays(page, notice);
    assert.equal(await row(item).locator('.arms-have').textContent(), have);
  }
  assert.equal(await page.locator('.ship-warning.warn').count(), 0);
  assert.deepEqual(await page.locator('.ship-figures:not(.ship-record) dd').allTextContents(), ['20', '45%', '120 / 500']);
  assert.equal(await page.locator('.cut-cannon.ready').count(), 1);
  // A full rack: both buttons are barred and a click only says why.
  const full = row('swords').locator('.wood').last();
  assert.equal(await full.textContent(), 'Full');
  await clickBarred(full);
  await toastSays(page, 'Every sailor has a blade');
  assert.equal((await saved(page)).gold, 5000 - 150 - 450 - 160 - 750);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a route is started, changed and stopped; one port twice is refused', async () => {
  const { page, errors } = await open('/game/fleet/ship', await tirekGame());
  const route = page.getByRole('region', { name: 'Automated route' });
  await route.waitFor();
  const days = await engineCall('travelDays', { from: 'varenne', to: 'tirek' });
  assert.equal(await route.locator('.route-summary dd').last().textContent(), `${24 * 2 * days} hours`);
  await route.getByLabel('Buy').selectOption('silk');
  await route.getByRole('button', { name: 'Start route' }).click();
  await toastSays(page, 'Aurelia will run silk from Port Varenne to Tirek Hold.');
  assert.deepEqual((await saved(page)).ships[0].route, { good: 'silk', buyAt: 'varenne', sellAt: 'tirek' });

  await route.getByLabel('Sell at').selectOption('greywater');
  await route.getByRole('button', { name: 'Change route' }).click();
  await toastSays(page, 'Aurelia will run silk from Port Varenne to Greywater.');
  await route.getByRole('button', { name: 'Stop route' }).click();
  await toastSays(page, 'Aurelia is back under your orders.');
  assert.equal((await saved(page)).ships[0].route, null);
  assert.equal(await route.getByRole('button', { name: 'Stop route' }).count(), 0);

  await route.getByLabel('at', { exact: true }).selectOption('greywater');
  assert.equal(await route.locator('.route-summary dd').last().textContent(), '0 hours');
  const barred = route.locator('.route-buttons .wood').first();
  assert.equal(await barred.textContent(), 'Pick two different ports');
  await clickBarred(barred);
  await toastSays(page, 'Pick two different ports');
  assert.equal((await saved(page)).ships[0].route, null);
  assert.deepEqual(errors, []);
  await page.close();
});

test('her cargo goes to the market to be sold, and her voyage to the map', async () => {
  const buyIron = { type: 'trade', holder: 's1', side: 'buy', good: 'iron', qty: 10 };
  const { page, errors } = await open('/game/fleet/ship', await tirekGame({}, [buyIron]));
  const chip = page.getByRole('button', { name: 'Sell Iron: 10 aboard, paid 34 each' });
  assert.equal(await chip.textContent(), 'Iron · 10paid 34Sell');
  await chip.click();
  await page.waitForFunction(() => location.pathname === '/game/market');
  assert.equal((await saved(page))?.view ?? 'tirek', 'tirek');
  await page.goBack();
  await page.getByRole('button', { name: 'Start voyage — choose a city on the map' }).click();
  await page.waitForFunction(() => location.pathname === '/game/map');
  await page.close();

  // At sea the cargo stays aboard, and the orders that need a quay are gone.
  const sail = { type: 'sail', shipId: 's1', to: 'varenne' };
  const away = await open('/game/fleet/ship', await tirekGame({}, [buyIron, sail]));
  await away.page.locator('.cut-good[data-good="iron"]').click();
  await toastSays(away.page, 'Aurelia is at sea. Her cargo can be sold once she docks.');
  assert.equal(await path(away.page), '/game/fleet/ship');
  assert.deepEqual(await away.page.locator('.ship-orders .wood').allTextContents(), ['Not insured — see the insurer']);
  assert.equal(await away.page.locator('#armoury > p').textContent(), 'Aurelia must be docked to take arms aboard.');
  assert.deepEqual([...errors, ...away.errors], []);
  await away.page.close();
});

test('the cut-away packs the heaviest lots first, bay by bay', async () => {
  const goods = (await engineCall('catalogue')).goods;
  const cargo = Object.fromEntries(goods.slice(0, 10).map((good, i) => [good.id, { qty: 10 + i, avg: 10 }]));
  const state = await tirekGame();
  const carrack = { ...state, ships: [{ ...state.ships[0], type: 'carrack', cargo }] };
  const { page, errors } = await open('/game/fleet/ship', carrack);
  const placed = await page
    .locator('.cut-good')
    .evaluateAll((lots) => lots.map((lot) => [lot.dataset.good, Number(lot.dataset.bay), Number(lot.dataset.row)]));
  const byWeight = goods
    .slice(0, 10)
    .map((good, i) => [good.id, (10 + i) * good.weight])
    .sort((a, b) => b[1] - a[1])
    .map(([id], k) => [id, (k % 8) + 1, Math.floor(k / 8)]);
  assert.deepEqual(placed, byWeight);
  assert.equal(await page.locator('.cut-empty').count(), 0);
  assert.match(
    await page.locator('.cutaway').getAttribute('aria-label'),
    /^Cross-section of Aurelia: 8 cargo bays, 0 of 16 gun ports filled, 0 kegs of powder, 0 swords\.$/,
  );
  assert.deepEqual(errors, []);
  await page.close();
});

test("a ship lent to the Admiral is away in the harbour, keeps her cargo aboard and sails off the map", async () => {
  let game = await tirekGame({ gold: 20000 });
  for (const action of [{ type: 'buyShip', ship: 'cog', port: 'tirek' }, { type: 'trade', holder: 's2', side: 'buy', good: 'iron', qty: 10 }]) {
    const answer = await engineCall('reduce', { state: game, action: action.holder ? { ...action, holder: game.shipId } : action });
    assert.ok(answer.changed, JSON.stringify(action));
    game = answer.state;
  }
  const lentId = game.shipId;
  const lentName = game.ships.find((ship) => ship.id === lentId).name;
  game = { ...game, view: 'varenne', ships: game.ships.map((ship) => (ship.id === lentId ? { ...ship, lentUntil: game.day + 10 } : ship)) };

  const { page, errors } = await open('/game/fleet', game);
  const lent = page.getByRole('button', { name: `Go aboard ${lentName}` });
  await lent.waitFor();
  assert.match(await lent.getAttribute('class'), /\baway\b/);
  assert.match(await lent.textContent(), /With the Admiral · back in 10 d/);
  assert.doesNotMatch(await page.getByRole('button', { name: 'Go aboard Aurelia' }).getAttribute('class'), /\baway\b/);

  await lent.click();
  await page.waitForFunction(() => location.pathname === '/game/fleet/ship');
  await page.locator('.cut-good[data-good="iron"]').click();
  await toastSays(page, `${lentName} is with the Admiral's fleet.`);
  assert.equal(await path(page), '/game/fleet/ship');
  // The insurer opens on the port in view, not on the quay she left.
  await page.locator('.ship-orders .wood').last().click();
  await page.waitForFunction(() => location.pathname === '/game/insurer');
  assert.equal((await saved(page)).view, 'varenne');

  await page.goto(new URL('/game/map', server.url).href);
  await page.getByRole('main', { name: 'Map' }).waitFor();
  await page.locator('.world-ships .vessel').first().waitFor({ state: 'attached' });
  assert.equal(await page.locator('.world-ships .vessel').count(), 1, 'only Aurelia is on the chart');
  assert.deepEqual(errors, []);
  await page.close();
});
