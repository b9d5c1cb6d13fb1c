// The dock screen as a player uses it: renting storage lot by lot, and the
// reasons a lot cannot be had.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

async function openDock(state) {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, '/game/dock', state);
  await page.waitForSelector('.dock');
  return { page, errors };
}

/** Waits for the notice saying exactly `text`. */
async function toastSays(page, text) {
  const toast = page.locator('.toast:not(.toast-news)').filter({ hasText: text });
  await toast.waitFor({ timeout: 3000 });
  assert.equal(await toast.textContent(), text);
}
const panel = (page, name) => page.getByRole('region', { name });
const figures = (page) => panel(page, 'Buy dock storage').locator('.dock-figures dd').allTextContents();

test('a lot of storage bought at home adds to the Kontor', async () => {
  const { page, errors } = await openDock(await gameAfter([{ type: 'found', home: 'greywater' }]));
  assert.match(await page.locator('.dock-intro').textContent(), /up to 1,000 units in each\. At home it is the storage of your Kontor/);
  assert.deepEqual(await figures(page), ['0', '88', '0']);
  assert.equal(await page.locator('.dock-badge').textContent(), '✕ You have no dock storage in Greywater yet');
  assert.equal(await panel(page, 'Goods in storage').locator('header span').textContent(), '88 / 0');

  await page.getByRole('button', { name: 'Buy 100 units · 860 gold' }).click();
  await toastSays(page, 'Bought 100 units of dock storage at Greywater · − 860 gold');
  assert.deepEqual(await figures(page), ['100', '88', '100']);
  assert.equal(await page.locator('.dock-badge').textContent(), '✓ 100 units of dock storage are yours here');
  assert.equal(await page.locator('.dock-row .tag').nth(1).textContent(), 'Treasury 1,640 gold');
  const here = await page.locator('.dock-towns li.here').innerText();
  assert.equal(here.replace(/\s+/g, ' '), 'Greywater 860 100 units');
  assert.deepEqual(
    await panel(page, 'Goods in storage').locator('.dock-goods li .dock-good-name').allTextContents(),
    ['Grain', 'Timber', 'Stone'],
  );
  await page.getByRole('button', { name: 'Go to the market' }).click();
  await page.waitForFunction(() => location.pathname === '/game/market');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a lot that cannot be had shows why, and a click only repeats it', async () => {
  const founded = await gameAfter([{ type: 'found', home: 'greywater' }]);
  const cases = [
    ['no ship in port', { view: 'varenne' }, 'Needs one of your ships docked at Port Varenne'],
    ['a full quay', { view: 'varenne', docks: { varenne: { cap: 1000, cargo: {} } } }, 'This quay has no more room to sell'],
    ['an empty treasury', { gold: 100 }, 'Needs 860 gold'],
  ];
  for (const [what, changes, reason] of cases) {
    const { page, errors } = await openDock({ ...founded, ...changes });
    const button = panel(page, 'Buy dock storage').locator('.wood');
    assert.equal(await button.textContent(), reason, what);
    assert.equal(await button.getAttribute('aria-disabled'), 'true', what);
    await button.click({ force: true });
    await toastSays(page, reason);
    const game = await page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2')));
    assert.deepEqual(game.docks, changes.docks ?? founded.docks, what);
    assert.deepEqual(errors, [], what);
    await page.close();
  }
});

test('a foreign quay without storage tells how to start one', async () => {
  const { page, errors } = await openDock(await gameAfter([{ type: 'found', home: 'greywater' }, { type: 'view', port: 'highcape' }]));
  assert.doesNotMatch(await page.locator('.dock-intro').textContent(), /At home/);
  assert.equal(await page.locator('.dock-row .tag-bright').textContent(), 'Price here: 380 gold for 100 units');
  const goods = panel(page, 'Goods in storage');
  assert.equal(await goods.locator('header span').textContent(), 'no storage');
  assert.equal(
    await goods.locator('p').textContent(),
    'Buy a lot of storage first, then choose “Dock storage” at the market to fill it.',
  );
  const prices = await page.locator('.dock-towns li').evaluateAll((rows) =>
    rows.map((row) => [...row.children].map((cell) => cell.textContent)),
  );
  assert.equal(prices.length, 16);
  assert.deepEqual(prices[0], ['Port Varenne', '380', 'none']);
  assert.deepEqual(prices[7], ['Greywater', '860', 'none']);
  assert.deepEqual(prices[9], ['Highcape', '380', 'none']);
  await page.getByRole('link', { name: '← Highcape' }).click();
  await page.waitForSelector('.town');
  assert.deepEqual(errors, []);
  await page.close();
});
