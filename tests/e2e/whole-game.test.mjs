// A whole game played through the screens, only by clicks and keys, from a
// fresh browser profile: a new voyage on the title screen, a home founded in
// the chooser, a house raised, a loan, a second ship, a cargo bought at home,
// a voyage that meets pirates, the first decree, the cargo sold abroad, the
// loan repaid, the new ship sent on a route, and days passing on the fast
// test clock; then the status bar, the ledger and the saved game after a
// reload.
//
// Chance is not bent: the title screen draws the voyage's seed from the
// clock, so the page's clock is set to a seed chosen beforehand by
// rehearsing the same voyage in the engine: the first seed whose passage to
// Ostrava Reach meets pirates the treasury can pay off, and whose next days
// bring no dialog the scenario does not expect.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { engineCall } from '../support/game.mjs';

const HOME = 'varenne';
const AWAY = 'ostrava';
const CARGO = { good: 'iron', qty: 40 };
const ROUTE = { good: 'grain', buyAt: HOME, sellAt: AWAY };
/** Days pass until this day (Spring 14) once the decree is sealed. */
const LAST_DAY = 45;
/** The test clock: a day at the fastest speed lasts 0.8 s. */
const CLOCK_SCALE = 50;

async function apply(state, action) {
  const { state: next, changed } = await engineCall('reduce', { state, action });
  if (!changed) throw new Error(`refused: ${JSON.stringify(action)}`);
  return next;
}

/** One hour of the clock, as the runtime runs it. */
function hourAction(hour) {
  if (hour === 0) return { type: 'tick' };
  return hour % 3 === 0 ? { type: 'prices', step: hour / 3 } : null;
}

/**
 * The scenario played in the engine with `seed`: what the screens should
 * show at each stop, or null when chance would take the voyage elsewhere.
 */
async function rehearse(seed) {
  let s = await engineCall('newGame', { seed, mode: 'normal', level: 'merchant' });
  s = await apply(s, { type: 'found', home: HOME, name: 'Aurelia' });
  // The generator's state as the voyage begins: the page's game must start from the same.
  const generator = s.seed;
  s = await apply(s, { type: 'build', id: 'house' });
  const loan = (await engineCall('creditQuote', { state: s, port: HOME })).avail;
  s = await apply(s, { type: 'borrow', port: HOME, amount: loan });
  s = await apply(s, { type: 'buyShip', ship: 'cog', port: HOME });
  s = await apply(s, { type: 'ship', id: 's1' });
  s = await apply(s, { type: 'trade', holder: 's1', side: 'buy', good: CARGO.good, qty: CARGO.qty });
  s = await apply(s, { type: 'sail', shipId: 's1', to: AWAY });
  if (s.ships[0].voyage.hazard?.kind !== 'pirates') return null;

  let hour = 0;
  let pirates = null;
  const run = async (until) => {
    while (!until(s)) {
      hour = (hour + 1) % 24;
      const action = hourAction(hour);
      if (action) s = await apply(s, action);
      if (s.events.length > 0) {
        if (pirates || s.events[0].kind !== 'pirates' || s.events[0].toll > s.gold) return false;
        pirates = { ...s.events[0], day: s.day };
        s = await apply(s, { type: 'event', choice: 'pay' });
      }
      if (s.status !== 'playing' || s.ships.length !== 2) return false;
    }
    return true;
  };
  if (!(await run((game) => game.decree !== null)) || !pirates) return null;
  // The first decree arrives on day 40 and stops the clock; the ship must be in by then.
  if (s.ships[0].voyage !== null || s.ships[0].port !== AWAY) return null;
  s = await apply(s, { type: 'trade', holder: 's1', side: 'sell', good: CARGO.good, qty: CARGO.qty });
  const atDecree = { day: s.day, gold: s.gold, owed: s.loans[0].owed };
  if (s.gold < atDecree.owed) return null;
  s = await apply(s, { type: 'repay', id: s.loans[0].id, amount: atDecree.owed });
  s = await apply(s, { type: 'route', shipId: s.ships[1].id, route: ROUTE });
  s = await apply(s, { type: 'decree', choice: 'refuse' });
  // A few days past the last one too: the clock is stopped by hand, a little late.
  if (!(await run((game) => game.day >= LAST_DAY + 3))) return null;
  return { seed, generator, loan, pirates, atDecree, routeShip: s.ships[1].name };
}

async function chooseSeed() {
  for (let seed = 1; seed <= 500; seed++) {
    const plan = await rehearse(seed);
    if (plan) return plan;
  }
  throw new Error('no seed in 1..500 gives the voyage this scenario plays');
}

const gold = (amount) => engineCall('formatGold', { amount });
const saved = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2') ?? 'null'));
const pathOf = (page) => new URL(page.url()).pathname;

/** Waits for the notice saying exactly `text`. */
async function notice(page, text) {
  const toast = page.locator('.toast:not(.toast-news)').filter({ hasText: text });
  await toast.waitFor();
  assert.equal((await toast.innerText()).trim(), text);
}

/** A place in the status bar's navigation. */
async function go(page, place, path) {
  await page.getByRole('navigation', { name: 'Places' }).getByRole('link', { name: place }).click();
  await page.waitForURL(`**${path}`);
}

/** The status bar as the player reads it. */
async function statusBar(page) {
  const bar = page.locator('.topbar');
  return {
    chips: await bar.locator('.status-chips .chip').evaluateAll((chips) =>
      chips.map((chip) => [chip.querySelector('.cap').textContent, chip.querySelector('.val').textContent]),
    ),
    clock: await bar.locator('.game-clock > span').allTextContents(),
  };
}

/** The day of the season shown on the clock. */
async function shownDay(page) {
  return Number(/^Day (\d+)/.exec(await page.locator('.clock-day').textContent())[1]);
}

test('a whole game: from the title screen to a house with two ships, a route and a clean ledger', async () => {
  const started = Date.now();
  const plan = await chooseSeed();
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  await context.addInitScript(
    ([seed, scale]) => {
      window.__quaymarkClockScale = scale;
      // The title screen seeds a new voyage from the clock.
      Date.now = () => seed;
    },
    [plan.seed, CLOCK_SCALE],
  );
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));

  // The title screen of a fresh profile: a new voyage at the Merchant level.
  await page.goto(new URL('/game', server.url).href);
  const menu = page.getByRole('navigation', { name: 'Title menu' });
  await menu.getByRole('button', { name: 'Begin' }).waitFor();
  assert.equal(await page.evaluate(() => localStorage.getItem('quaymark.save.v2')), null);
  await menu.getByRole('button', { name: 'New Voyage', exact: true }).click();
  const newVoyage = page.getByRole('dialog', { name: 'New voyage' });
  assert.equal(await newVoyage.getByRole('radio', { name: /Merchant/ }).isChecked(), true);
  await newVoyage.getByRole('button', { name: 'Start voyage' }).click();
  await page.waitForURL('**/game/start');
  await notice(page, 'A new voyage. Choose your home base.');

  // The chooser: Port Varenne on the map, the cog named, Enter settles.
  await page.getByRole('button', { name: 'Choose Port Varenne as your home base' }).click();
  const naming = page.getByRole('complementary', { name: 'Home base' }).getByLabel('Name your ship');
  await naming.fill('Aurelia');
  await naming.press('Enter');
  await page.waitForURL('**/game/fleet');
  const founded = await saved(page);
  assert.deepEqual([founded.seed, founded.home, founded.day, founded.speed], [plan.generator, HOME, 32, 0]);

  // The quarter grows by a timber house.
  await go(page, 'Town', '/game/town');
  await page.locator('.build-entry', { hasText: 'Timber House' }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'Build · 150 gold' }).click();
  await notice(page, 'Timber House built in the Aurel Quarter.');

  // The bank of Port Varenne lends all it will.
  await page.locator('[data-place="bank"] a').click();
  await page.waitForURL('**/game/bank');
  const lent = await gold(plan.loan);
  await page.getByRole('button', { name: `Borrow ${lent} gold` }).click();
  await notice(page, `The bank of Port Varenne lends you ${lent} gold.`);

  // A second cog from the town's shipyard joins the fleet.
  await go(page, 'Town', '/game/town');
  await page.locator('[data-place="yard"] a').click();
  await page.waitForURL('**/game/fleet/shipyard');
  await page.locator('.yard-card[data-class="cog"] .wood').click();
  await notice(page, 'A new Cog joins your fleet at Port Varenne, unarmed.');
  await page.waitForURL('**/game/fleet');
  assert.equal(await page.locator('.berthed-ship').count(), 2);

  // Back aboard Aurelia, iron is bought on the home market.
  await page.getByRole('button', { name: 'Go aboard Aurelia' }).click();
  await page.waitForURL('**/game/fleet/ship');
  await go(page, 'Market', '/game/market');
  assert.equal(await page.locator('.market-sign h1').textContent(), 'Port Varenne Bazaar');
  await page.getByRole('button', { name: /^Iron/ }).click();
  await page.locator('#market-qty').fill(String(CARGO.qty));
  await page.locator('.market-confirm').click();
  await page.getByRole('dialog').getByRole('button', { name: /Aurelia/ }).click();
  await page.locator('.toast:not(.toast-news)', { hasText: `Bought ${CARGO.qty} Iron` }).waitFor();
  assert.equal((await saved(page)).ships[0].cargo.iron.qty, CARGO.qty);

  // The map: she sails for Ostrava Reach, and the clock runs at its fastest.
  await go(page, 'Map', '/game/map');
  await page.getByRole('complementary', { name: 'Selected port' }).getByRole('button', { name: 'Start voyage' }).click();
  await page.getByRole('button', { name: /^Sail to Ostrava Reach/ }).click();
  await notice(page, 'Aurelia sets sail for Ostrava Reach — 72 hours.');
  await page.getByRole('button', { name: 'Fastest' }).click();

  // Pirates on the way stop the clock; the toll is paid.
  const pirates = page.getByRole('dialog', { name: 'Black sails close on Aurelia' });
  await pirates.waitFor({ timeout: 20_000 });
  assert.equal(await shownDay(page), plan.pirates.day - 31);
  const toll = await gold(plan.pirates.toll);
  assert.equal(await pirates.getByRole('button', { name: /Pay the toll/ }).locator('.fx').textContent(), `Treasury− ${toll}`);
  await pirates.getByRole('button', { name: /Pay the toll/ }).click();
  assert.equal(await page.getByRole('dialog').count(), 0);

  // She docks at Ostrava Reach; on day 40 the first decree stops the clock again.
  const courier = page.getByRole('dialog', { name: 'The Silk Monopoly' });
  await courier.waitFor({ timeout: 20_000 });
  assert.equal(await shownDay(page), plan.atDecree.day - 31);
  await courier.getByRole('button', { name: 'Read the decree' }).click();
  await page.waitForURL('**/game/decree');

  // While the game waits on the decree: the iron is sold at Ostrava Reach ...
  await go(page, 'Market', '/game/market');
  assert.equal(await page.locator('.market-sign h1').textContent(), 'Ostrava Reach Bazaar');
  await page.getByRole('button', { name: /^Iron/ }).click();
  assert.equal(await page.getByRole('button', { name: 'Sell', exact: true }).getAttribute('aria-pressed'), 'true');
  await page.getByRole('button', { name: 'Max', exact: true }).click();
  await page.locator('.market-confirm').click();
  await page.locator('.toast:not(.toast-news)', { hasText: `Sold ${CARGO.qty} Iron from Aurelia` }).waitFor();
  const sold = await saved(page);
  assert.equal(sold.gold, plan.atDecree.gold);

  // ... the loan is repaid in full at the bank there ...
  await go(page, 'Town', '/game/town');
  await page.locator('[data-place="bank"] a').click();
  await page.waitForURL('**/game/bank');
  const loans = page.getByRole('region', { name: 'Your loans' });
  await loans.getByRole('button', { name: 'Repay in full' }).click();
  await notice(page, `Repaid ${await gold(plan.atDecree.owed)} gold to the bank of Port Varenne.`);
  assert.match(await loans.innerText(), /The house owes nothing\./);

  // ... and the new ship is sent to run grain from home to Ostrava Reach.
  await go(page, 'Fleet', '/game/fleet');
  await page.getByRole('button', { name: `Go aboard ${plan.routeShip}` }).click();
  await page.waitForURL('**/game/fleet/ship');
  const route = page.getByRole('region', { name: 'Automated route' });
  await route.getByLabel('Buy').selectOption(ROUTE.good);
  await route.getByLabel('at', { exact: true }).selectOption(ROUTE.buyAt);
  await route.getByLabel('Sell at').selectOption(ROUTE.sellAt);
  await route.getByRole('button', { name: 'Start route' }).click();
  await notice(page, `${plan.routeShip} will run grain from Port Varenne to Ostrava Reach.`);

  // The decree is sealed, and the clock runs on at the speed it had.
  await go(page, 'Decrees', '/game/decree');
  const sheet = page.getByRole('dialog', { name: 'The Silk Monopoly' });
  await sheet.getByRole('radio', { name: /Politely decline/ }).check();
  await page.locator('.decree-seal').click();
  await notice(page, 'Decree sealed: Politely decline.');
  assert.equal(await page.getByRole('button', { name: 'Fastest' }).getAttribute('aria-pressed'), 'true');

  // Days pass; Space pauses once the route ship has sold her first hold.
  await page.waitForFunction((day) => {
    const shown = /^Day (\d+)/.exec(document.querySelector('.clock-day')?.textContent ?? '');
    return shown !== null && Number(shown[1]) >= day;
  }, LAST_DAY - 31, { timeout: 30_000 });
  // Space pauses unless a button has the focus: the player clicks the clock first.
  await page.locator('.game-clock').click();
  await page.keyboard.press('Space');
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('quaymark.save.v2')).speed === 0);
  const game = await saved(page);
  assert.ok(game.day >= LAST_DAY && game.day <= LAST_DAY + 2, `paused on day ${game.day}`);
  assert.deepEqual(game.loans, []);
  assert.equal(game.ships.length, 2);
  assert.deepEqual(game.ships[1].route, ROUTE);
  assert.equal(game.houses.length, 7);
  assert.deepEqual(game.history, [{ id: 'silk', choice: 'refuse', day: plan.atDecree.day, forced: false }]);
  assert.ok(game.log.some((entry) => entry.text.startsWith(`Route: ${plan.routeShip} sold `)), 'the route has sold a hold');

  // The status bar tells the saved game.
  const date = await engineCall('calendarOf', { day: game.day });
  const bar = await statusBar(page);
  const ship = game.ships.find((s) => s.id === game.shipId);
  assert.deepEqual(bar.chips[0], ['Treasury', await gold(game.gold)]);
  assert.equal(bar.chips[1][0], `${ship.name} hold`);
  assert.equal(bar.chips[2][1], String(game.favour));
  assert.equal(bar.clock[0], 'Spring · Year 14');
  assert.match(bar.clock[1], new RegExp(`^Day ${date.seasonDay} of 30 · \\d\\d:00 · merchant$`));

  // The ledger: House Aurel worth what the engine counts, debt-free, and the voyage in its news.
  await go(page, 'Ledger', '/game/ledger');
  await page.addStyleTag({ content: '* { text-transform: none !important; }' });
  const worth = await engineCall('valuation', { state: game });
  const you = page.getByRole('region', { name: 'Rival ledger' }).locator('tbody tr.you');
  const yourRow = await you.innerText();
  assert.match(yourRow, new RegExp(`House Aurel\\s+Your house\\s+${await gold(worth.total)}\\s`));
  const wealth = page.getByRole('region', { name: 'Your wealth' });
  assert.deepEqual(await wealth.locator('dt').allTextContents(), ['Gold', 'Cargo and Kontor stock', 'Ships', 'Buildings', 'Total']);
  const news = await page.locator('.dispatches li').allInnerTexts();
  for (const line of [
    `Aurelia paid the pirates a toll of ${toll} gold.`,
    'Decree sealed: The Silk Monopoly — Politely decline.',
    'The loan from the bank of Port Varenne is repaid in full.',
    `Route: ${plan.routeShip} sold`,
  ]) {
    assert.ok(news.some((item) => item.includes(line)), line);
  }

  // A reload brings back the same game, paused where it was.
  const before = await page.evaluate(() => localStorage.getItem('quaymark.save.v2'));
  await page.reload();
  await page.waitForSelector('.rival-table');
  await page.addStyleTag({ content: '* { text-transform: none !important; }' });
  assert.deepEqual(await statusBar(page), bar);
  assert.equal(await you.innerText(), yourRow);
  assert.equal(await page.evaluate(() => localStorage.getItem('quaymark.save.v2')), before);
  assert.equal(pathOf(page), '/game/ledger');
  assert.deepEqual(errors, []);
  await context.close();
  console.log(`# whole game with seed ${plan.seed}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
});
