// Accessibility in Chromium: axe-core's WCAG 2.2 A/AA rules on the landing
// page, every screen and every dialog (no serious or critical violation,
// contrast included), and what a screen reader is given: notices in a polite
// live region, named modal dialogs, and the status bar read as label and value.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { axeViolations, describeViolations } from '../support/axe.mjs';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

const FOUND = { type: 'found', home: 'varenne', name: 'Aurelia' };
const STORM = { kind: 'storm', shipId: 's1', loss: 30, delay: 2 };
const PIRATES = { kind: 'pirates', shipId: 's1', toll: 400, win: 35, loss: 40, guns: 0 };

async function newPage() {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  return page;
}

async function open(path, state) {
  const page = await newPage();
  await openWithSave(page, server.url, path, state);
  return page;
}

/** Fails with axe's own account of each serious or critical violation. */
async function assertNoViolations(page, where, within = null) {
  const violations = await axeViolations(page, within);
  assert.equal(violations.length, 0, `${where}:\n${describeViolations(violations)}`);
}

/** Moves to `path` inside the page, as the game's own links do: no reload, so axe stays loaded. */
async function show(page, path, screen) {
  await page.evaluate((to) => {
    history.pushState(null, '', to);
    dispatchEvent(new PopStateEvent('popstate'));
  }, path);
  await page.locator(screen).waitFor();
}

/** Waits until nothing that ends is still moving: a card fading in would have its contrast measured half-way. */
const settled = (page) =>
  page.evaluate(() =>
    Promise.allSettled(
      document
        .getAnimations()
        .filter((animation) => animation.effect?.getComputedTiming().iterations !== Infinity)
        .map((animation) => animation.finished),
    ),
  );

test('axe finds nothing serious on the landing page, the chooser and every game screen', async () => {
  const page = await open('/game/start', await gameAfter([]));
  await assertNoViolations(page, '/game/start');
  await show(page, '/', '.landing');
  await assertNoViolations(page, 'landing page');

  // A house founded as a player does it, then each screen in turn.
  await show(page, '/game/start', 'main.start-screen');
  await page.getByRole('button', { name: 'Choose Port Varenne as your home base' }).click();
  await page.getByLabel('Name your ship').press('Enter');
  await page.waitForURL('**/game/fleet');
  for (const [path, screen] of [
    ['/game/fleet', 'main.harbour'],
    ['/game', 'main.title-screen'],
    ['/game/map', 'main.world-screen'],
    ['/game/market', 'main.market-screen'],
    ['/game/town', 'main.town'],
    ['/game/fleet/shipyard', 'main.shipyard'],
    ['/game/fleet/ship', 'main.ship-screen'],
    ['/game/dock', 'main.dock'],
    ['/game/bank', 'main.bank-screen'],
    ['/game/insurer', 'main.insurer-screen'],
    ['/game/decree', 'main.decree-screen'],
    ['/game/ledger', 'main.ledger-screen'],
    ['/game/account', 'main.account-screen'],
  ]) {
    await show(page, path, screen);
    await assertNoViolations(page, path);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('every dialog is a named modal dialog, and axe finds nothing serious in it', async () => {
  const home = await gameAfter([FOUND], { seed: 1404 });
  const page = await open('/game', home);
  const check = async (name) => {
    const dialog = page.getByRole('dialog', { name });
    await dialog.waitFor();
    assert.equal(await dialog.getAttribute('aria-modal'), 'true', name);
    await settled(page);
    // The screens behind were checked above; here only the card.
    await assertNoViolations(page, name, '[role="dialog"]');
    return dialog;
  };

  await page.getByRole('button', { name: 'New Relaxed Voyage' }).click();
  await (await check('New relaxed voyage')).getByRole('button', { name: 'Cancel' }).click();

  await show(page, '/game/market', 'main.market-screen');
  await page.locator('#market-qty').fill('5');
  await page.locator('.market-confirm').click();
  await check('Who loads it?');
  await page.keyboard.press('Escape');

  await show(page, '/game/town', 'main.town');
  await page.locator('.build-entry', { hasText: 'Kontor' }).click();
  const build = await check('Kontor · level 2');
  // Enough or short is said, not only coloured.
  assert.match(await build.locator('.cost-chip').first().ariaSnapshot(), /enough: Gold 2,500 \/ 1,400/);
  assert.match(await build.locator('.cost-chip').last().ariaSnapshot(), /short: Bricks 0 \/ 12/);
  await page.keyboard.press('Escape');

  // The dialogs that stop play come one at a time; each answer brings the next.
  await page.evaluate(
    (save) => localStorage.setItem('quaymark.save.v2', save),
    JSON.stringify({ ...home, status: 'ended', events: [STORM, PIRATES], decree: { id: 'silk', arrived: 31, seen: false } }),
  );
  await page.goto(new URL('/game/map', server.url).href);
  await (await check('House Aurel finished fourth')).getByRole('button', { name: 'Keep playing (endless)' }).click();
  await (await check('A storm ahead of Aurelia')).getByRole('button', { name: /Shelter in a cove/ }).click();
  await (await check('Black sails close on Aurelia')).getByRole('button', { name: /Lighten the ship and run/ }).click();
  await (await check('The Silk Monopoly')).getByRole('button', { name: 'Read the decree' }).click();
  // The decree itself, its answers to choose and seal.
  await page.getByRole('radiogroup', { name: 'Decree choices' }).waitFor();
  await assertNoViolations(page, 'the pending decree');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a screen reader hears the notices in a polite live region and the status bar as label and value', async () => {
  const home = await gameAfter([{ ...FOUND, home: 'lumeth' }], { seed: 1404 });
  const news = { id: home.logId + 1, day: home.day, tone: 'bad', text: 'Pirates were sighted off Tirek Hold.', alert: true };
  const page = await open('/game/market', { ...home, logId: news.id, log: [news, ...home.log] });
  const chips = page.getByRole('list', { name: 'Your house' }).getByRole('listitem');
  const said = async (locator) => (await locator.ariaSnapshot()).trim();

  // One region, there before anything is said in it; the news says its tone in words.
  const region = page.getByRole('status', { name: 'Notices' });
  assert.equal(await region.getAttribute('aria-live'), 'polite');
  await region.getByText(news.text).waitFor();
  assert.equal(await said(region), `- status "Notices":\n  - status: "Bad news: ${news.text}"`);
  assert.equal(
    await said(page.getByRole('list', { name: 'Your house' })),
    [
      '- list "Your house":',
      '  - listitem: "Treasury: 2,500 gold"',
      '  - listitem: "Aurelia hold: 120 of 500"',
      // The tier's note, its tooltip, comes first.
      '  - listitem "−3% imperial tariff · licences offered": "Imperial favour: 68, Favoured"',
    ].join('\n'),
  );

  await page.locator('#market-qty').fill('5');
  await page.locator('.market-confirm').click();
  await page.getByRole('dialog', { name: 'Who loads it?' }).getByRole('button', { name: /Aurelia/ }).click();
  await region.getByText('Bought 5 Silk for 1,817 gold — loaded onto Aurelia').waitFor();
  assert.equal(await said(chips.first()), '- listitem: "Treasury: 683 gold"');
  assert.deepEqual(page.errors, []);
  await page.close();
});
