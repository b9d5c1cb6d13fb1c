// The game frame around the screens: the status bar, the redirect to the
// chooser, and the dialogs that stop play, driven by saved games made in the
// engine and played in Chromium on the built pages.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

const FOUND = { type: 'found', home: 'varenne', name: 'Aurelia' };
const STORM = { kind: 'storm', shipId: 's1', loss: 30, delay: 2 };
const PIRATES = { kind: 'pirates', shipId: 's1', toll: 400, win: 35, loss: 40, guns: 0 };
const POLICY = { cover: 0.5, insured: 3000, left: 1200, premium: 90, until: 152, next: 62, port: 'varenne' };

async function open(path, state, options = {}) {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, ...options });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, path, state);
  return { page, errors };
}

/** A founded game with `changes` laid over it. */
async function homeGame(changes = {}) {
  return { ...(await gameAfter([FOUND])), ...changes };
}

const savedGame = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2') ?? 'null'));
const pathOf = (page) => new URL(page.url()).pathname;

test('a game without a home port lands on the chooser, and the back step does not return to the screen it left', async () => {
  const { page } = await open('/game/market', await gameAfter([]));
  await page.waitForURL('**/game/start');
  await page.goBack();
  assert.notEqual(pathOf(page), '/game/market');
  await page.close();
});

test('the status bar shows the chips, the places, the clock and the speed', async () => {
  const cases = [
    {
      path: '/game/fleet/shipyard',
      state: await homeGame({ gold: -1234, favour: 85 }),
      chips: ['Treasury', '-1,234', 'Aurelia hold', '120 / 500', 'Favour · Honoured', '85'],
      gold: 'rgb(240, 138, 108)',
      tier: '−6% imperial tariff · imperial contracts',
      current: ['Fleet'],
      clock: ['Spring · Year 14', 'Day 1 of 30 · 00:00 · merchant'],
    },
    {
      path: '/game/bank',
      state: await homeGame({ mode: 'relaxed', endless: true, day: 95, favour: 30 }),
      chips: ['Treasury', '2,500', 'Aurelia hold', '120 / 500', 'Favour · Tolerated', '30'],
      gold: 'rgb(242, 200, 90)',
      tier: 'Normal tariffs',
      current: [],
      clock: ['Autumn · Year 14', 'Day 4 of 30 · 00:00 · merchant · relaxed · endless'],
    },
    {
      path: '/game/decree',
      state: await homeGame({ online: true, decree: { id: 'silk', arrived: 32, seen: false } }),
      chips: ['Treasury', '2,500', 'Aurelia hold', '120 / 500', 'Favour · Favoured', '68'],
      gold: 'rgb(242, 200, 90)',
      tier: '−3% imperial tariff · licences offered',
      current: ['Decrees •'],
      clock: ['Spring · Year 14', 'Day 1 of 30 · 00:00 · multiplayer'],
    },
  ];
  for (const { path, state, chips, gold, tier, current, clock } of cases) {
    const { page, errors } = await open(path, state);
    const bar = page.locator('.topbar');
    assert.deepEqual(await bar.locator('.chip > span').allTextContents(), chips, path);
    assert.equal(await bar.locator('.chip .val').first().evaluate((el) => getComputedStyle(el).color), gold, path);
    assert.equal(await bar.locator('.chip').nth(2).getAttribute('title'), tier, path);
    const places = page.getByRole('navigation', { name: 'Places' }).getByRole('link');
    const labels = (await places.allTextContents()).map((label) => label.replace(' •', ''));
    assert.deepEqual(labels, ['Map', 'Market', 'Town', 'Fleet', 'Decrees', 'Ledger']);
    assert.deepEqual(await page.locator('[aria-current="page"]').allTextContents(), current, path);
    assert.deepEqual(await bar.locator('.game-clock > span').allTextContents(), clock, path);
    // The decree stays pending on the decree screen, without its notice.
    assert.equal(await page.getByText('Imperial decree · game paused').count(), 0, path);
    assert.deepEqual(errors, [], path);
    await page.close();
  }
});

test('the speed buttons set the speed, and the logo leads to the title screen', async () => {
  const { page } = await open('/game/market', await homeGame());
  const logo = page.getByRole('link', { name: 'Quaymark: Tidewrit — title screen' });
  assert.equal(await logo.getAttribute('href'), '/game');
  const speeds = page.getByRole('group', { name: 'Game speed' }).getByRole('button');
  const names = await speeds.evaluateAll((buttons) => buttons.map((b) => [b.getAttribute('aria-label'), b.textContent, b.getAttribute('aria-pressed')]));
  assert.deepEqual(names, [
    ['Pause', '❚❚', 'true'],
    ['Normal speed', '▶', 'false'],
    ['Fast', '▶▶', 'false'],
    ['Fastest', '▶▶▶', 'false'],
  ]);
  await page.getByRole('button', { name: 'Fast', exact: true }).click();
  assert.equal(await page.getByRole('button', { name: 'Fast', exact: true }).getAttribute('aria-pressed'), 'true');
  assert.equal(await page.getByRole('button', { name: 'Pause' }).getAttribute('aria-pressed'), 'false');
  assert.equal((await savedGame(page)).speed, 2);
  await logo.click();
  await page.waitForURL('**/game');
  await page.close();
});

test('the dialogs come one at a time in their order, and only their answers close them', async () => {
  const state = await homeGame({
    status: 'ended',
    events: [STORM, PIRATES],
    decree: { id: 'silk', arrived: 31, seen: false },
  });
  const { page, errors } = await open('/game/market', state);
  const dialog = page.getByRole('dialog');
  const title = () => dialog.getByRole('heading').textContent();

  assert.equal(await title(), 'House Aurel finished fourth');
  assert.equal(await dialog.locator('.caption').textContent(), 'Year 20 has ended');
  const goals = await dialog.locator('.fx').evaluateAll((rows) => rows.map((row) => [row.className, row.textContent]));
  assert.deepEqual(goals, [
    ['fx bad', '✕ 100,000 gold in total wealth8,596'],
    ['fx bad', '✕ A Patrician district0 houses'],
    ['fx bad', '✕ Imperial favour 80+68'],
    ['fx bad', '✕ First place on the rival ledger4th place'],
  ]);
  // Neither Escape, nor a click on the veil, nor the bar behind closes it.
  await page.keyboard.press('Escape');
  await page.mouse.click(20, 600);
  assert.equal(await page.locator('.frame-page').evaluate((el) => el.inert), true);
  assert.equal(await title(), 'House Aurel finished fourth');

  await dialog.getByRole('button', { name: 'Keep playing (endless)' }).click();
  assert.equal(await title(), 'A storm ahead of Aurelia');
  assert.match(await dialog.textContent(), /Black cloud is building\. The master asks for your orders\./);
  assert.equal(await dialog.getByRole('img').getAttribute('aria-label'), 'A ship struck by a storm');
  assert.equal(await dialog.locator('.note').textContent(), 'Aurelia is not insured — a loss here is yours alone.');
  await page.keyboard.press('Escape');
  await dialog.getByRole('button', { name: /Shelter in a cove/ }).click();

  assert.equal(await title(), 'Black sails close on Aurelia');
  await dialog.getByRole('button', { name: /Lighten the ship and run/ }).click();

  assert.equal(await title(), 'The Silk Monopoly');
  assert.equal(await dialog.locator('.caption').textContent(), 'Imperial decree · game paused');
  assert.match(await dialog.textContent(), /If you give no answer within 2 days, the throne will choose for you and your favour will fall by 5\./);
  await dialog.getByRole('button', { name: 'Later' }).click();

  assert.equal(await page.getByRole('dialog').count(), 0);
  assert.equal(await page.getByRole('link', { name: 'Decrees •' }).count(), 1);
  const saved = await savedGame(page);
  assert.deepEqual([saved.status, saved.endless, saved.events.length, saved.decree.seen], ['playing', true, 0, true]);
  assert.match(await page.locator('.clock-day').textContent(), / · endless$/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the pirate choices follow the treasury, the cannon and the cover; a storm names the ship\'s course', async () => {
  const sailing = await gameAfter([FOUND, { type: 'sail', shipId: 's1', to: 'lumeth' }]);
  const cases = [
    {
      name: 'short of the toll, swords but no powder, insured',
      ship: { arms: { swords: 5, cannon: 0, powder: 0 }, policy: POLICY },
      event: { ...PIRATES, toll: 3000 },
      pay: { disabled: true, row: 'Your treasury cannot cover it− 3,000' },
      arms: 'No cannon can fire — blades only—',
      note: 'Insured: a toll or lost cargo is covered, up to 1,200 gold.',
    },
    {
      name: 'guns ready',
      ship: { arms: { swords: 0, cannon: 2, powder: 4 } },
      event: { ...PIRATES, guns: 2 },
      pay: { disabled: false, row: 'Treasury− 400' },
      arms: 'Powder burned by your cannon− 2 kegs',
      note: 'Aurelia is not insured — a loss here is yours alone.',
    },
    {
      name: 'unarmed',
      ship: {},
      event: PIRATES,
      pay: { disabled: false, row: 'Treasury− 400' },
      arms: 'Your ship is unarmed—',
      note: 'Aurelia is not insured — a loss here is yours alone.',
    },
  ];
  for (const { name, ship, event, pay, arms, note } of cases) {
    const state = { ...sailing, events: [event], ships: [{ ...sailing.ships[0], ...ship }] };
    const { page } = await open('/game/market', state);
    const dialog = page.getByRole('dialog', { name: 'Black sails close on Aurelia' });
    assert.match(await dialog.textContent(), /A sloop out of Ostrava has cut across your bow on the way to Lumeth\./, name);
    const payButton = dialog.getByRole('button', { name: /Pay the toll/ });
    assert.equal(await payButton.isDisabled(), pay.disabled, name);
    assert.equal(await payButton.locator('.fx').textContent(), pay.row, name);
    const fight = await dialog.getByRole('button', { name: /Fight/ }).locator('.fx').allTextContents();
    assert.deepEqual(fight, ['Chance to win, and take their purse35%', arms, 'If you lose, cargo taken− 40%'], name);
    assert.equal(await dialog.locator('.note').textContent(), note, name);
    await page.close();
  }

  const { page } = await open('/game/market', { ...sailing, events: [STORM], ships: [{ ...sailing.ships[0], policy: POLICY }] });
  const dialog = page.getByRole('dialog', { name: 'A storm ahead of Aurelia' });
  assert.match(await dialog.textContent(), /Black cloud is building on the way to Lumeth\./);
  assert.deepEqual(await dialog.locator('.fx').allTextContents(), ['Arrive later+2 days', 'Cargo washed overboard− 30%']);
  assert.equal(await dialog.locator('.note').textContent(), 'Insured: cargo you lose is covered, up to 1,200 gold.');
  await page.close();
});

test('the decree notice counts the days left, and "Read the decree" opens the decree screen', async () => {
  for (const [arrived, text] of [
    [30, 'within 1 day,'],
    [27, 'within 0 days,'],
  ]) {
    const { page } = await open('/game/market', await homeGame({ decree: { id: 'silk', arrived, seen: false } }));
    assert.match(await page.getByRole('dialog', { name: 'The Silk Monopoly' }).textContent(), new RegExp(text));
    await page.getByRole('button', { name: 'Read the decree' }).click();
    await page.waitForURL('**/game/decree');
    assert.equal(await page.getByText('Imperial decree · game paused').count(), 0);
    assert.equal((await savedGame(page)).decree.seen, true);
    await page.close();
  }
});

test('a won game names the home port; a lost one shows neither goals nor endless play', async () => {
  const won = await open('/game/market', await homeGame({ status: 'won', events: [STORM] }));
  const victory = won.page.getByRole('dialog', { name: 'First House of Port Varenne' });
  assert.equal(await victory.locator('.caption').textContent(), 'Victory');
  assert.equal(await victory.locator('.fx').count(), 4);
  assert.deepEqual(await victory.getByRole('button').allTextContents(), ['Read the chronicle', 'Keep playing (endless)', 'Title screen']);
  await won.page.close();

  const lost = await open('/game/market', await homeGame({ status: 'lost', lossReason: 'The treasury stayed empty too long.' }));
  const fallen = lost.page.getByRole('dialog', { name: 'House Aurel has fallen' });
  assert.match(await fallen.textContent(), /^The voyage endsHouse Aurel has fallenThe treasury stayed empty too long\.Read the chronicleTitle screen$/);
  await fallen.getByRole('button', { name: 'Title screen' }).click();
  await lost.page.waitForURL('**/game');
  assert.equal(await lost.page.getByRole('dialog').count(), 0);
  await lost.page.close();
});

test('on the map a struck ship stays in view; a notice without a picture is centred', async () => {
  const wreck = { kind: 'notice', title: 'Aurelia has run aground', body: 'She struck a reef.', scene: 'wreck', sunk: true };
  const seizure = { kind: 'notice', title: 'Cargo seized', body: 'The customs men took it all.' };
  const { page } = await open('/game/map', await homeGame({ events: [STORM, wreck, seizure] }));
  const card = page.getByRole('dialog');
  let box = await card.boundingBox();
  assert.ok(Math.abs(box.x + box.width - (1440 - 28)) <= 1 && Math.abs(box.y - 96) <= 1, JSON.stringify(box));
  assert.ok(box.width <= 430);
  assert.match(await page.locator('.veil').getAttribute('class'), /light/);

  await card.getByRole('button', { name: /Ride it out/ }).click();
  assert.equal(await card.getByRole('img').getAttribute('aria-label'), 'A ship struck by a wreck');
  // She sank: the sinking ship, and no ship afloat.
  assert.deepEqual([await card.locator('.hz-sinking').count(), await card.locator('.hz-ship').count()], [1, 0]);
  await card.getByRole('button', { name: 'So be it' }).click();

  assert.equal(await card.getByRole('heading').textContent(), 'Cargo seized');
  assert.equal(await card.getByRole('img').count(), 0);
  box = await card.boundingBox();
  assert.ok(Math.abs(box.x + box.width / 2 - 720) <= 1 && Math.abs(box.y + box.height / 2 - 450) <= 1, JSON.stringify(box));
  assert.doesNotMatch(await page.locator('.veil').getAttribute('class'), /light/);
  await page.close();
});

test('under reduced motion nothing in a hazard picture moves, and the lightning stays visible', async () => {
  const state = await homeGame({ events: [STORM] });
  const moving = await open('/game/market', state);
  assert.ok((await moving.page.evaluate(() => document.getAnimations().length)) > 0);
  await moving.page.close();

  const { page } = await open('/game/market', state, { reducedMotion: 'reduce' });
  await page.getByRole('dialog').waitFor();
  assert.equal(await page.evaluate(() => document.getAnimations().length), 0);
  const bolts = await page.locator('.hz-bolt').evaluateAll((els) => els.map((el) => getComputedStyle(el).opacity));
  assert.deepEqual(bolts, ['1', '1']);
  await page.close();
});
