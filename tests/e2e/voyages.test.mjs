// Several voyages on one device, played in Chromium: a new voyage keeps the
// one in play, switching keeps each one's state, deleting asks first, an
// offline voyage goes back to an earlier day and an online one cannot, a
// voyage saved to a file opens on a fresh page, a damaged file is refused and
// storage that refuses the kept voyages is told once while play goes on.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

const SAVE = 'quaymark.save.v2';
const SCALE = 50;

/** A fresh page with its own storage, the fast clock and the engine in reach. */
async function newPage() {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, acceptDownloads: true });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.addInitScript((scale) => {
    window.__quaymarkClockScale = scale;
    window.__quaymarkBench = true;
  }, SCALE);
  return page;
}

const call = (page, method, params = {}) =>
  page.evaluate(([m, p]) => window.__quaymarkRuntime.engine.call(m, p), [method, params]);
const fields = (page, ...names) => call(page, 'session.fields', { fields: names });
/** Every key of the device's voyages, as stored now. */
const storedVoyages = async (page) => {
  const { all } = await call(page, 'voyages.keys');
  return page.evaluate((keys) => Object.fromEntries(keys.map((key) => [key, localStorage.getItem(key)])), all);
};

const list = (page) => page.getByRole('region', { name: 'Your voyages' });
const rows = (page) => list(page).getByRole('listitem');
const toastText = (page) => page.locator('.toast').last().textContent();

async function waitFor(what, probe) {
  const deadline = Date.now() + 15000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
}

const atLumeth = () => gameAfter([{ type: 'found', home: 'lumeth', name: 'Aurelia' }]);

/** From the title screen: a new voyage founded at Skarholm, then back to the title screen. */
async function newVoyageAtSkarholm(page) {
  await page.getByRole('button', { name: 'New Voyage', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'New voyage' });
  await dialog.getByText('The voyage you have in progress is kept: continue it from the title screen.').waitFor();
  await dialog.getByRole('button', { name: 'Start voyage' }).click();
  await page.waitForURL('**/game/start');
  await page.getByRole('button', { name: 'Choose Skarholm as your home base' }).click();
  await page.getByRole('complementary', { name: 'Home base' }).getByLabel('Name your ship').press('Enter');
  await page.waitForURL('**/game/fleet');
  // A day at sea or in port makes it a voyage under way, kept when another is played.
  await page.keyboard.press('3');
  await waitFor('a day passed', async () => (await fields(page, 'day')).day > 32);
  await page.keyboard.press(' ');
  await page.goto(new URL('/game', server.url).href);
  await rows(page).first().waitFor();
}

test('two voyages: a new voyage keeps the old one, each keeps its state, and deleting asks first', async () => {
  const page = await newPage();
  await openWithSave(page, server.url, '/game', { ...(await atLumeth()), day: 40 });
  await rows(page).first().waitFor();
  assert.equal(await rows(page).count(), 1);
  assert.match(await rows(page).first().textContent(), /House Aurel.*In play.*Lumeth/);

  await newVoyageAtSkarholm(page);
  await waitFor('two voyages listed', async () => (await rows(page).count()) === 2);
  assert.match(await rows(page).nth(0).textContent(), /In play.*Skarholm/);
  assert.match(await rows(page).nth(1).textContent(), /Lumeth/);

  // The kept voyage comes back as it was left, and the other one is kept in its turn.
  await rows(page).nth(1).getByRole('button', { name: /^Play House/ }).click();
  await page.waitForURL('**/game/map');
  assert.deepEqual(await fields(page, 'home', 'day'), { home: 'lumeth', day: 40 });
  await page.goto(new URL('/game', server.url).href);
  await rows(page).first().waitFor();
  await rows(page).nth(1).getByRole('button', { name: /^Play House/ }).click();
  await page.waitForURL('**/game/map');
  assert.equal((await fields(page, 'home')).home, 'skarholm');

  // Deleting asks first; keeping it changes nothing.
  await page.goto(new URL('/game', server.url).href);
  await rows(page).nth(1).getByRole('button', { name: /^Delete/ }).click();
  const ask = page.getByRole('dialog', { name: 'Delete this voyage?' });
  await ask.getByRole('button', { name: 'Keep it' }).click();
  await ask.waitFor({ state: 'detached' });
  assert.equal(await rows(page).count(), 2);
  await rows(page).nth(1).getByRole('button', { name: /^Delete/ }).click();
  await ask.getByRole('button', { name: 'Delete voyage' }).click();
  await waitFor('one voyage listed', async () => (await rows(page).count()) === 1);
  assert.match(await rows(page).first().textContent(), /In play.*Skarholm/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('an offline voyage goes back to the start of a week; an online one is told why not', async () => {
  const page = await newPage();
  await openWithSave(page, server.url, '/game/map', await atLumeth());
  // Days pass on the fast clock until the engine keeps an earlier day.
  await page.keyboard.press('3');
  const backups = await waitFor('a kept earlier day', async () => {
    const listed = await call(page, 'voyages.backups', { storage: await storedVoyages(page) });
    return listed.backups.length > 0 && listed;
  });
  await page.keyboard.press(' ');
  const kept = backups.backups[0];
  // A change after that day: the ship is renamed.
  const { ships } = await fields(page, 'ships');
  await page.evaluate((shipId) => window.__quaymarkRuntime.dispatch({ type: 'rename', shipId, name: 'Lost Hope' }), ships[0].id);
  const before = await fields(page, 'day', 'ships');
  assert.equal(before.ships[0].name, 'Lost Hope');

  await page.goto(new URL('/game', server.url).href);
  await page.getByRole('button', { name: 'Go back to an earlier day' }).click();
  const dialog = page.getByRole('dialog', { name: 'Which day?' });
  await dialog.getByText(`${kept.label}: ${kept.seasonDay}, ${kept.date}`).click();
  await dialog.getByRole('button', { name: 'Go back to this day' }).click();
  const confirm = page.getByRole('dialog', { name: `Go back to ${kept.seasonDay}, ${kept.date}?` });
  await confirm.getByRole('button', { name: 'Go back', exact: true }).click();
  await page.waitForURL('**/game/map');
  const after = await fields(page, 'day', 'ships');
  assert.equal(after.day, kept.day);
  assert.equal(after.ships[0].name, 'Aurelia', 'the change made since is gone');
  assert.deepEqual(page.errors, []);
  await page.context().close();

  const online = await newPage();
  await openWithSave(online, server.url, '/game', { ...(await atLumeth()), online: true });
  await online.getByRole('button', { name: 'Go back to an earlier day' }).click();
  const refused = online.getByRole('dialog', { name: 'This voyage cannot go back' });
  const { refused: reason } = await call(online, 'voyages.backups', { storage: await storedVoyages(online) });
  assert.ok(reason, 'the engine refuses an online voyage');
  assert.equal(await refused.locator('.voyage-reason').textContent(), reason);
  await online.context().close();
});

test('a voyage saved to a file opens on a fresh page as an offline voyage; a damaged file is refused and changes nothing', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'quaymark-voyage-'));
  const page = await newPage();
  await openWithSave(page, server.url, '/game', { ...(await atLumeth()), day: 44, online: true });
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Save voyage to a file' }).click()]);
  assert.match(download.suggestedFilename(), /\.quaymark\.json$/);
  const file = join(folder, download.suggestedFilename());
  await download.saveAs(file);
  await page.context().close();

  const fresh = await newPage();
  await openWithSave(fresh, server.url, '/game', await gameAfter([]));
  const open = async (path) => {
    const [chooser] = await Promise.all([fresh.waitForEvent('filechooser'), fresh.getByRole('button', { name: 'Open a voyage file' }).click()]);
    await chooser.setFiles(path);
  };
  await open(file);
  const dialog = fresh.getByRole('dialog', { name: 'House Aurel' });
  assert.match(await dialog.textContent(), /Lumeth/);
  await dialog.getByRole('button', { name: 'Open voyage' }).click();
  await fresh.waitForURL('**/game/map');
  assert.deepEqual(await fields(fresh, 'home', 'day', 'online'), { home: 'lumeth', day: 44, online: false });
  await fresh.goto(new URL('/game', server.url).href);
  await rows(fresh).first().waitFor();
  const before = await storedVoyages(fresh);

  const text = await readFile(file, 'utf8');
  const damaged = [
    ['cut short', text.slice(0, text.length / 2)],
    ['not a voyage file', JSON.stringify({ format: 'something-else', version: 1 })],
  ];
  for (const [name, content] of damaged) {
    const path = join(folder, `${name}.quaymark.json`);
    await writeFile(path, content);
    await open(path);
    const refused = fresh.getByRole('dialog', { name: 'This file cannot be opened' });
    const reason = await refused.locator('.voyage-reason').textContent();
    const expected = await fresh.evaluate((t) => {
      try {
        window.__quaymarkRuntime.engine.call('voyages.readFile', { text: t });
        return 'accepted';
      } catch (error) {
        return error.message;
      }
    }, content);
    assert.equal(reason, expected, name);
    await refused.getByRole('button', { name: 'Close' }).click();
    await refused.waitFor({ state: 'detached' });
    assert.deepEqual(await storedVoyages(fresh), before, `${name}: storage unchanged byte for byte`);
  }
  assert.deepEqual(fresh.errors, []);
  await fresh.context().close();
});

test('storage that refuses the kept voyages is told once, and the new voyage goes on', async () => {
  const page = await newPage();
  await page.addInitScript(() => {
    window.__told = 0;
    window.__refused = [];
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.__refused.includes(key)) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
    new MutationObserver((records) => {
      for (const record of records)
        for (const node of record.addedNodes) if (node.classList?.contains('toast-standing')) window.__told += 1;
    }).observe(document, { childList: true, subtree: true });
  });
  await openWithSave(page, server.url, '/game', { ...(await atLumeth()), day: 40 });
  await rows(page).first().waitFor();
  // Every key of a kept voyage or an earlier day is refused; the voyage in play's are not.
  const keys = await call(page, 'voyages.keys');
  await page.evaluate((refused) => (window.__refused = refused), [...keys.slots, ...keys.backups]);
  await page.getByRole('button', { name: 'New Voyage', exact: true }).click();
  await page.getByRole('button', { name: 'Start voyage' }).click();
  await page.waitForURL('**/game/start');
  await page.locator('.toast-standing').waitFor();
  assert.match(await page.locator('.toast-standing').textContent(), /could not be saved/);
  // Play goes on: the new voyage is founded and saved under the play keys.
  await page.getByRole('button', { name: 'Choose Skarholm as your home base' }).click();
  await page.getByRole('complementary', { name: 'Home base' }).getByLabel('Name your ship').press('Enter');
  await page.waitForURL('**/game/fleet');
  assert.equal(JSON.parse(await page.evaluate((key) => localStorage.getItem(key), SAVE)).home, 'skarholm');
  assert.equal(await page.evaluate(() => window.__told), 1, 'told once');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
