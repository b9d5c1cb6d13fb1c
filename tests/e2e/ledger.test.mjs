// The ledger screen, played in Chromium: the book of account after some days of play.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

const ticks = (n) => Array.from({ length: n }, () => ({ type: 'tick' }));

async function open(state, path) {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, path, state);
  await page.addStyleTag({ content: '* { text-transform: none !important; }' });
  return { page, errors };
}

const text = async (locator) => (await locator.innerText()).replace(/\s+/g, ' ').trim();
const rows = async (locator) => (await locator.allInnerTexts()).map((row) => row.replace(/\s+/g, ' ').trim());

test('after five days of trading on a loan the ledger reads the houses, the news and the house’s books', async () => {
  const played = await gameAfter([
    { type: 'found', home: 'lumeth' },
    { type: 'borrow', port: 'lumeth', amount: 1000 },
    { type: 'trade', holder: 's1', side: 'buy', good: 'grain', qty: 10 },
    ...ticks(5),
  ]);
  // What decrees and events leave behind: a contract, price effects and a charter.
  const day = played.day;
  const game = {
    ...played,
    logId: played.logId + 1,
    contracts: [
      { id: played.logId, title: 'Famine relief for Tirek Hold', good: 'grain', qty: 150, port: 'tirek', deadline: day + 45, pay: 24, favour: 12, fail: 10 },
    ],
    mods: [
      { good: 'grain', port: 'tirek', mult: 1.4, until: day + 12, label: 'Famine at Tirek' },
      { good: 'silk', mult: 1.18, until: day + 30, label: 'Silk monopoly' },
      { good: 'salt', port: 'ostrava', mult: 0.7, until: day + 5, label: 'Salt glut' },
    ],
    flags: { ...played.flags, charter: day + 100 },
  };
  // The player comes from the bank and opens the ledger from the frame.
  const { page, errors } = await open(game, '/game/bank');
  await page.getByRole('navigation', { name: 'Places' }).getByRole('link', { name: 'Ledger' }).click();
  assert.equal(new URL(page.url()).pathname, '/game/ledger');

  const main = page.getByRole('region', { name: 'Rival ledger' });
  assert.match(await text(main.locator('header')), /The ledger of the great houses Counted at the end of Year 20/);
  assert.deepEqual(await rows(main.locator('thead th')), ['House', 'Wealth', 'Quarter', 'Favour']);
  const houses = await rows(main.locator('tbody tr'));
  assert.equal(houses.length, 4);
  assert.match(houses[0], /^1 Saffron Consortium Rival house [\d,]+ Peasants \d+ · \w+$/);
  assert.match(houses[3], /^4 House Aurel Your house [\d,]+ Peasants 68 · Favoured$/);
  assert.equal(await main.locator('tbody tr.you').count(), 1);

  const news = await rows(main.locator('.dispatches li'));
  assert.equal(news.length, game.log.length);
  assert.ok(news.includes('■ The bank of Lumeth lent 1,000 gold at 6% every 30 days, to be repaid within a year. Spring 1, Y14'));
  for (const line of news) assert.match(line, /^[▲▼■] .+ Spring \d+, Y14$/);

  const side = page.getByRole('region', { name: 'Goals' });
  const goals = side.getByRole('region', { name: 'Become First House of Lumeth' });
  assert.deepEqual((await rows(goals.locator('li'))).slice(1, 4), ['✕ A Patrician district 0 houses', '✕ Imperial favour 80+ 68', '✕ First place on the rival ledger 4th place']);
  assert.match(
    await text(goals),
    /Hold all four at once before Year 20 ends\. You lose if favour reaches 0, or if the treasury is below zero for 10 days with nothing left to sell\.$/,
  );

  const shared = side.getByRole('region', { name: 'Houses of all players' });
  assert.equal(
    await text(shared),
    'Houses of all players Could not reach the game server. Check your connection and try again. Sign in to multiplayer to enter your house. Only multiplayer voyages are listed.',
  );

  const wealth = await rows(side.getByRole('region', { name: 'Your wealth' }).locator('dl > div'));
  assert.deepEqual(wealth.map((row) => row.replace(/ [-\d,]+$/, '')), ['Gold', 'Cargo and Kontor stock', 'Ships', 'Buildings', 'Owed to the banks', 'Total']);
  assert.equal(wealth[4], 'Owed to the banks -1,000');

  assert.deepEqual(await rows(side.getByRole('region', { name: 'Contracts' }).locator('li')), [
    'Famine relief for Tirek Hold 24 gold each · favour +12 45 d',
  ]);
  assert.deepEqual(await rows(side.getByRole('region', { name: 'In effect' }).locator('li')), [
    'Famine at Tirek: grain ▲ 40% at Tirek Hold 12 d',
    'Silk monopoly: silk ▲ 18% everywhere 30 d',
    'Salt glut: salt ▼ 30% at Ostrava Reach 5 d',
    'Safe-passage charter: pirate risk −70% 100 d',
  ]);

  await shared.getByRole('link', { name: 'Sign in to multiplayer' }).click();
  assert.equal(new URL(page.url()).pathname, '/game/account');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a relaxed voyage without debt, contracts or effects says so', async () => {
  const { page, errors } = await open(await gameAfter([{ type: 'found', home: 'varenne' }], { seed: 3, mode: 'relaxed' }), '/game/ledger');
  const side = page.getByRole('region', { name: 'Goals' });
  const goals = side.getByRole('region', { name: 'Become First House of Port Varenne' });
  assert.match(await text(goals), /Hold all four at once before Year 20 ends\. Relaxed mode: you cannot lose\.$/);
  const wealth = await rows(side.getByRole('region', { name: 'Your wealth' }).locator('dl > div'));
  assert.deepEqual(wealth.map((row) => row.replace(/ [-\d,]+$/, '')), ['Gold', 'Cargo and Kontor stock', 'Ships', 'Buildings', 'Total']);
  assert.equal(
    await text(side.getByRole('region', { name: 'Contracts' })),
    'Contracts No contracts. The throne offers them to Honoured houses (favour 80+).',
  );
  assert.equal(await text(side.getByRole('region', { name: 'In effect' })), 'In effect No decrees or events are moving prices.');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a panel that fails to draw shows a plain note in its place; the rest stands and the save is untouched', async () => {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // The engine's ledger answer loses the house's wealth, so the wealth panel alone fails.
  await page.addInitScript(() => {
    const parse = JSON.parse;
    JSON.parse = function (text, reviver) {
      const value = parse.call(this, text, reviver);
      if (value?.result && typeof value.result === 'object' && 'ranking' in value.result && 'valuation' in value.result) value.result.valuation = null;
      return value;
    };
  });
  await openWithSave(page, server.url, '/game/ledger', await gameAfter([{ type: 'found', home: 'lumeth' }, ...ticks(2)]));
  const note = page.getByRole('alert').filter({ hasText: 'This panel could not be shown.' });
  await note.waitFor();
  assert.equal(await note.count(), 1);
  assert.equal(await page.getByRole('region', { name: 'Your wealth' }).count(), 0);
  assert.equal(await page.getByRole('heading', { name: 'Become First House of Lumeth' }).count(), 1);
  assert.equal(await page.getByRole('heading', { name: 'The ledger of the great houses' }).count(), 1);
  const save = await page.evaluate(() => localStorage.getItem('quaymark.save.v2'));

  // The ways back: the map draws again, and the title screen.
  await note.getByRole('link', { name: 'Back to the map' }).click();
  await page.getByRole('main', { name: 'Map' }).waitFor();
  assert.equal(await page.getByRole('alert').filter({ hasText: 'could not be shown' }).count(), 0);
  await page.goBack();
  await note.getByRole('link', { name: 'Title screen' }).click();
  await page.getByRole('navigation', { name: 'Title menu' }).waitFor();
  assert.equal(await page.evaluate(() => localStorage.getItem('quaymark.save.v2')), save);
  assert.deepEqual(errors, []);
  await page.close();
});
