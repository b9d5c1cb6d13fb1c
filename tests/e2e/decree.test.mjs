// The decree screen, played in Chromium: read a decree, choose, seal; the history.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

const ticks = (n) => Array.from({ length: n }, () => ({ type: 'tick' }));
// Founded on day 32; the first decree, the silk monopoly, arrives on day 40.
const UNTIL_SILK = [{ type: 'found', home: 'lumeth' }, ...ticks(8)];

async function open(state, path = '/game/decree') {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, path, state);
  await page.addStyleTag({ content: '* { text-transform: none !important; }' });
  return { page, errors };
}

const text = async (locator) => (await locator.innerText()).replace(/\s+/g, ' ').trim();
const saved = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2')));
const sealButton = (page) => page.locator('.decree-seal');

async function toast(page, expected) {
  await page.locator('.toast', { hasText: expected }).waitFor({ timeout: 5000 });
  assert.equal((await page.locator('.toast').last().innerText()).trim(), expected);
}

test('a decree shows the first answer the house can give; an answer it cannot give is chosen but not sealed', async () => {
  const { page, errors } = await open(await gameAfter(UNTIL_SILK));
  const sheet = page.getByRole('dialog', { name: 'The Silk Monopoly' });
  assert.equal(await text(sheet.locator('.decree-caption')), 'Imperial Decree · Spring, Year 14');
  assert.match(await text(sheet), /By order of the Jade Throne, all silk leaving Kesh Amar/);
  const choices = sheet.getByRole('radiogroup', { name: 'Decree choices' }).getByRole('radio');
  assert.equal(await choices.count(), 3);
  // 2,500 gold cannot buy the licence: the first answer the house can give is shown.
  assert.equal(await sheet.getByRole('radio', { name: /Politely decline/ }).isChecked(), true);
  assert.equal(await text(sealButton(page)), 'Seal: Politely decline');
  assert.equal(
    await text(sheet.locator('.decree-foot p')),
    'Once sealed, the choice is final. Unanswered in 3 days, the throne picks “Politely decline” for you and your favour falls by a further 5.',
  );
  const licence = sheet.locator('.decree-choice', { hasText: 'Buy the licence' });
  assert.deepEqual(
    (await licence.locator('.fx').allInnerTexts()).map((row) => row.replace(/\s+/g, ' ').trim()),
    ['Treasury − 4,000', 'Silk buy price at Kesh, 30 days ▼ 30%', 'Imperial favour ▲ +10', '✕ Needs 4,000 gold'],
  );
  assert.equal(await licence.locator('.fx.bad').count(), 2);

  await licence.click();
  assert.equal(await sheet.getByRole('radio', { name: /Buy the licence/ }).isChecked(), true);
  assert.equal(await text(sealButton(page)), 'Needs 4,000 gold');
  assert.equal(await sealButton(page).getAttribute('aria-disabled'), 'true');
  const before = await saved(page);
  await sealButton(page).click({ force: true });
  await toast(page, 'Needs 4,000 gold');
  assert.equal(new URL(page.url()).pathname, '/game/decree');
  assert.deepEqual(await saved(page), before);

  // The answers are radio buttons: the arrow keys move between them.
  await sheet.getByRole('radio', { name: /Buy the licence/ }).focus();
  await page.keyboard.press('ArrowRight');
  assert.equal(await text(sealButton(page)), 'Seal: Politely decline');
  await sealButton(page).click();
  await toast(page, 'Decree sealed: Politely decline.');
  assert.equal(new URL(page.url()).pathname, '/game/town');
  const game = await saved(page);
  assert.equal(game.decree, null);
  assert.deepEqual(game.history, [{ id: 'silk', choice: 'refuse', day: 40, forced: false }]);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the birthday gift of silk is sealed only with the silk in the Kontor', async () => {
  const base = await gameAfter([{ type: 'found', home: 'lumeth' }]);
  const birthday = { ...base, decree: { id: 'birthday', arrived: base.day, seen: true } };

  const without = await open(birthday);
  const sheet = without.page.getByRole('dialog', { name: 'The Emperor’s Birthday' });
  // Without silk the purse of gold is the first gift the house can send.
  assert.equal(await sheet.getByRole('radio', { name: /Send a purse of gold/ }).isChecked(), true);
  await sheet.locator('.decree-choice', { hasText: 'Donate 100 silk' }).click();
  assert.equal(await text(sealButton(without.page)), 'Needs 100 silk in the Kontor (you have 0)');
  await sealButton(without.page).click({ force: true });
  await toast(without.page, 'Needs 100 silk in the Kontor (you have 0)');
  assert.deepEqual((await saved(without.page)).decree, birthday.decree);
  await without.page.close();

  const withSilk = await open({ ...birthday, kontor: { ...birthday.kontor, silk: { qty: 100, avg: 40 } } });
  assert.equal(await text(sealButton(withSilk.page)), 'Seal: Donate 100 silk');
  await sealButton(withSilk.page).click();
  await toast(withSilk.page, 'Decree sealed: Donate 100 silk.');
  const game = await saved(withSilk.page);
  assert.equal(game.kontor.silk, undefined);
  assert.equal(game.favour, birthday.favour + 15);
  assert.deepEqual(withSilk.errors, []);
  await withSilk.page.close();
});

test('the days left to answer count down, one day at a time', async () => {
  for (const [days, wording] of [[0, '3 days'], [1, '2 days'], [2, '1 day']]) {
    const { page } = await open(await gameAfter([...UNTIL_SILK, ...ticks(days)]));
    assert.equal(await text(page.locator('.decree-days')), wording);
    await page.close();
  }
});

test('without a decree the screen lists the answers so far, the throne’s own marked', async () => {
  const empty = await open(await gameAfter([{ type: 'found', home: 'lumeth' }]));
  const sheet = empty.page.getByRole('dialog', { name: 'No decree awaits your seal' });
  assert.equal(await text(sheet.locator('.decree-caption')), 'Imperial Decrees');
  assert.match(
    await text(sheet),
    /The Jade Throne sends a new decree every 20 to 40 days\. The game pauses when one arrives, and you have 3 days to answer\. Return to the map/,
  );
  assert.match(await text(sheet), /You have not answered any decree yet\./);
  await empty.page.close();

  // Left unanswered for three days, the silk decree is answered by the throne.
  const { page, errors } = await open(await gameAfter([...UNTIL_SILK, ...ticks(3)]));
  const rows = page.locator('.decree-history li');
  assert.equal(await rows.count(), 1);
  assert.equal(await text(rows.first()), 'The Silk Monopoly — Politely decline (chosen for you) Spring, Year 14');
  assert.equal(await rows.first().getAttribute('class'), 'fx bad');
  await page.getByRole('link', { name: 'Return to the map' }).click();
  assert.equal(new URL(page.url()).pathname, '/game/map');
  assert.deepEqual(errors, []);
  await page.close();
});
