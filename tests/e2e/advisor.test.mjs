// The trade advisor on the market screen and the price map on the chart,
// played in Chromium: the advice shown is the engine's, its first run buys
// and sails through the usual orders, and the map colours and numbers one
// good's prices at every port.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { engineCall, gameAfter } from '../support/game.mjs';
import { openPage } from '../support/pages.mjs';

const FOUND = { type: 'found', home: 'lumeth', name: 'Aurelia' };

async function saved(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2') ?? 'null'));
}

/** Polls `read` until `check` holds for its value, or fails with the last value. */
async function until(read, check, what) {
  let value;
  for (let i = 0; i < 100; i++) {
    value = await read();
    if (check(value)) return value;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.fail(`${what}: ${JSON.stringify(value)?.slice(0, 400)}`);
}

test("the advisor shows the engine's best runs; the first buys for the ship and sets course", async () => {
  const state = await gameAfter([FOUND], { seed: 1404 });
  const advice = await engineCall('adviseTrades', { state });
  assert.equal(advice.best.length, 5);
  const first = advice.best[0];
  const gold = (amount) => engineCall('formatGold', { amount });

  const { page, errors } = await openPage('/game/market', state);
  const panel = page.getByRole('region', { name: 'Advisor' });
  const rows = panel.locator('.advisor-runs tbody tr');
  await rows.nth(advice.best.length - 1).waitFor();
  assert.equal(await rows.count(), advice.best.length);
  const cells = (await rows.first().locator('td').allTextContents()).slice(0, 4);
  assert.deepEqual(cells, [String(first.qty), await gold(first.cost), await gold(first.fetch), `+${await gold(first.profit)}`]);

  await rows.first().getByRole('button', { name: `Buy ${first.qty} & sail` }).click();
  const after = await until(() => saved(page), (s) => s?.ships[0].voyage !== null, 'the ship never sailed');
  const ship = after.ships[0];
  assert.equal(ship.voyage.to, first.to);
  assert.equal(ship.cargo[first.good].qty, first.qty);
  assert.equal(after.gold, state.gold - first.cost);
  assert.ok(after.speed > 0, 'the clock resumes as for any course set');
  await panel.locator('.advisor-none', { hasText: 'Aurelia is at sea' }).waitFor();
  assert.deepEqual(errors, []);
  await page.close();
});

test('the price map shows the chosen good at every port, coloured and in numbers', async () => {
  const state = await gameAfter([FOUND], { seed: 1404 });
  const { ports } = await engineCall('catalogue');
  const { page, errors } = await openPage('/game/map', state);
  const chips = page.locator('.price-chip');
  for (const [good, name] of [
    ['silk', 'Silk'],
    ['salt', 'Salt'],
  ]) {
    await page.getByLabel('Price map good').selectOption(good);
    await chips.nth(ports.length - 1).waitFor();
    const prices = [];
    for (const port of ports) {
      const { buy, sell } = await engineCall('marketPrice', { state, port: port.id, good });
      prices.push({ port: port.id, sell });
      const chip = page.locator(`.price-chip[data-port="${port.id}"]`);
      assert.equal(await chip.getAttribute('aria-label'), `${name} at ${port.name}: buy ${buy}, sell ${sell}`);
    }
    // The ends of the scale: the dark blue where it sells lowest, the yellow where highest.
    const sells = prices.map((p) => p.sell);
    const colour = (port) => page.locator(`.price-chip[data-port="${port}"]`).evaluate((el) => getComputedStyle(el).backgroundColor);
    assert.equal(await colour(prices.find((p) => p.sell === Math.min(...sells)).port), 'rgb(0, 34, 78)');
    assert.equal(await colour(prices.find((p) => p.sell === Math.max(...sells)).port), 'rgb(254, 232, 56)');
    assert.equal(
      await page.locator('.price-map-scale').getAttribute('aria-label'),
      `Selling price from ${Math.min(...sells)} to ${Math.max(...sells)}`,
    );
  }
  await page.getByLabel('Price map good').selectOption('');
  await chips.first().waitFor({ state: 'detached' });
  assert.deepEqual(errors, []);
  await page.close();
});
