// The ledger screen, played in Chromium: the book of account after some days of play.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { engineCall, gameAfter, openWithSave } from '../support/game.mjs';
import { expireAccessTokens, makeAccount, routeToTidelink, serviceCall, startTidelink } from '../support/tidelink.mjs';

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

let service;
before(async () => {
  service = await startTidelink();
});
after(async () => {
  await service?.stop();
  service?.removeData();
});

// The service's list in its own order, with what the panel shows for each
// entry (null: dropped). `mine` marks the signed-in player's own.
const house = (name, wealth, favour, rank, day) => ({ house: name, wealth, favour, rank, day });
const BOARD = [
  { data: house('House Ada', 90000, 70, 2, 392), shown: 'House Ada Patricians · favour 70 · Year 17 90,000', mine: true },
  { data: house('Saffron Consortium', 81000, 55, 3, 272), shown: 'Saffron Consortium Peasants · favour 55 · Year 16 81,000' },
  { data: { house: 'No Day', wealth: 80000, favour: 50, rank: 1 }, shown: null },
  { data: house('House Brenn', 75000, 40, -1, 152), shown: 'House Brenn Peasants · favour 40 · Year 15 75,000' },
  { data: house('Paper Wealth', '74000', 30, 1, 40), shown: null },
  { data: house('House Corvel', 70000, 35, 1.5, 100), shown: 'House Corvel Peasants · favour 35 · Year 14 70,000' },
  { data: house('No Favour', 69000, null, 0, 40), shown: null },
  { data: house(17, 65000, 20, '2', 40), shown: 'Unnamed house Peasants · favour 20 · Year 14 65,000' },
  { data: null, shown: null },
  ...['Dunmere', 'Esk', 'Farrow', 'Gallow', 'Hestia', 'Ivel', 'Jorund'].map((name, i) => ({
    data: house(`House ${name}`, 60000 - 1000 * i, 10 + i, 1, 32),
    shown: `House ${name} Burghers · favour ${10 + i} · Year 14 ${60 - i},000`,
  })),
];
const listed = (board, me) => board.map(({ data, mine }, i) => ({ id: `s${i}`, ownerId: mine ? me : `other${i}`, data }));
const shownRows = (board) =>
  board
    .filter((entry) => entry.shown !== null)
    .slice(0, 10)
    .map((entry, i) => `${i + 1}. ${entry.shown}`);

test('the shared ledger lists ten houses, passes over broken entries and is read again when the player is signed out', async () => {
  const builtInApi = (await engineCall('online.addresses')).apiBase;
  const { accessToken, refreshToken } = await makeAccount(service, 'ada@example.com', 'correct horse battery', 'House Ada');
  const me = (await serviceCall(service, 'GET', '/auth/me', undefined, accessToken)).body.user.id;
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  await routeToTidelink(context, builtInApi, () => service);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // The ledger's entries come from the fixture; the rest of the session (and
  // the answer's headers) from the service.
  let board = BOARD;
  const reads = [];
  await page.route(`${builtInApi}/v1/*/actions/leaderboard`, async (route) => {
    if (route.request().method() !== 'GET') return route.fallback();
    reads.push(route.request().headers().authorization !== undefined);
    const response = await route.fetch({ url: route.request().url().replace(builtInApi, service.url) });
    await route.fulfill({ response, json: listed(board, me) });
  });
  await page.clock.install();
  // Signed in on an earlier visit: the stored session brings the player back.
  await page.addInitScript((token) => localStorage.setItem('quaymark.session.v1', JSON.stringify({ refreshToken: token })), refreshToken);
  await openWithSave(page, server.url, '/game/ledger', await gameAfter([{ type: 'found', home: 'lumeth' }]));

  const shared = page.getByRole('region', { name: 'Houses of all players' });
  await shared.getByText('1. House Ada (you)').waitFor();
  const [first, ...rest] = shownRows(BOARD);
  assert.deepEqual(await rows(shared.locator('li')), [first.replace('House Ada', 'House Ada (you)'), ...rest]);
  assert.equal(await shared.getByRole('link', { name: 'Sign in to multiplayer' }).count(), 0);

  // The session is ended from another device while the screen is open, and
  // meanwhile a new house has entered the ledger at its head.
  const other = (await serviceCall(service, 'POST', '/auth/login', { email: 'ada@example.com', password: 'correct horse battery' })).body;
  await serviceCall(service, 'POST', '/auth/sessions/end-others', {}, other.accessToken);
  await expireAccessTokens(service);
  board = [{ data: house('House Quill', 99000, 80, 2, 392), shown: 'House Quill Patricians · favour 80 · Year 17 99,000' }, ...BOARD];
  const readsBefore = reads.length;
  await page.clock.runFor(5_000);
  await shared.getByRole('link', { name: 'Sign in to multiplayer' }).waitFor();
  await shared.getByText('1. House Quill').waitFor();
  assert.deepEqual(await rows(shared.locator('li')), shownRows(board));
  assert.ok(reads.length > readsBefore && !reads.at(-1), 'read again, without a session');
  assert.deepEqual(errors, []);
  await context.close();
});
