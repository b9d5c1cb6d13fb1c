// The title screen, the new-voyage dialog and the home-base chooser, played
// in Chromium on the built pages.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { gameAfter } from '../support/game.mjs';
import { openPage } from '../support/pages.mjs';

const FOUND = { type: 'found', home: 'varenne', name: 'Aurelia' };

const savedGame = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2') ?? 'null'));
const pathOf = (page) => new URL(page.url()).pathname;
const toastText = (page) => page.locator('.toast').last().textContent();

test('a new relaxed voyage at the Master level, from the title screen through the chooser to the fleet', async () => {
  // A voyage in progress: day 33.
  const inProgress = { ...(await gameAfter([FOUND])), day: 33 };
  const { page, errors } = await openPage('/game', inProgress);
  const menu = page.getByRole('navigation', { name: 'Title menu' });
  assert.equal(await menu.getByRole('button').first().textContent(), 'Continue');
  assert.equal(await page.textContent('.title-tagline'), 'Vuva 1404 · Spring, Year 14 · House Aurel');
  assert.equal(await menu.getByRole('link', { name: 'Multiplayer · sign in' }).getAttribute('href'), '/game/account');

  await menu.getByRole('button', { name: 'New Relaxed Voyage' }).click();
  const dialog = page.getByRole('dialog', { name: 'New relaxed voyage' });
  assert.match(await dialog.textContent(), /A relaxed voyage cannot be lost: favour never runs out and debt never ends the game\. Choose how hard the trading is\./);
  assert.match(await dialog.textContent(), /Multiplayer voyages always use 6%\./);
  assert.match(await dialog.textContent(), /The voyage you have in progress is kept: continue it from the title screen\./);
  const levels = dialog.getByRole('radiogroup', { name: 'Complexity' }).getByRole('radio');
  assert.equal(await levels.count(), 3);
  assert.equal(await dialog.getByRole('radio', { name: /Merchant/ }).isChecked(), true);
  assert.match(await dialog.getByText('Master', { exact: true }).locator('..').textContent(), /Thin margins\. Every route has to be planned\.\s*\+3%/);

  // Master is chosen with the arrow key, and Enter starts the voyage.
  await page.keyboard.press('ArrowDown');
  assert.equal(await dialog.getByRole('radio', { name: /Master/ }).isChecked(), true);
  await page.keyboard.press('Enter');
  await page.waitForURL('**/game/start');
  assert.equal(await toastText(page), 'A relaxed voyage — you cannot lose. Choose your home base.');
  const reset = await savedGame(page);
  assert.deepEqual([reset.level, reset.mode, reset.online, reset.home, reset.day], ['master', 'relaxed', false, null, 32]);

  // Settling before choosing only asks for a port.
  const panel = page.getByRole('complementary', { name: 'Home base' });
  const unchosen = panel.getByRole('button', { name: 'Pick a port on the map' });
  assert.equal(await unchosen.getAttribute('aria-disabled'), 'true');
  await unchosen.click({ force: true });
  assert.equal(await toastText(page), 'Click a port on the map to choose your home base.');
  assert.equal(pathOf(page), '/game/start');

  const skarholm = page.getByRole('button', { name: 'Choose Skarholm as your home base' });
  await skarholm.click();
  assert.equal(await skarholm.getAttribute('aria-pressed'), 'true');
  assert.match(await skarholm.textContent(), /SkarholmHOME/);
  assert.equal(await panel.getByRole('heading', { level: 2 }).textContent(), 'Skarholm');
  assert.deepEqual(await panel.locator('.pill').allTextContents(), ['Tariff 4%', 'Northern storms', 'Sells swords']);
  assert.match(await panel.textContent(), /One cog with a hold of 500 and a crew of 60\. .*you start with 2,500 gold to buy your first cargo\./);

  // The name stops at 24 characters; Enter in the field settles.
  const field = panel.getByLabel('Name your ship');
  assert.equal(await field.inputValue(), 'Aurelia');
  await field.fill('');
  await field.pressSequentially('The Very Long Name Of A Cog!!');
  assert.equal(await field.inputValue(), 'The Very Long Name Of A ');
  await field.press('Enter');
  await page.waitForURL('**/game/fleet');
  const founded = await savedGame(page);
  assert.equal(founded.home, 'skarholm');
  assert.equal(founded.ships[0].name, 'The Very Long Name Of A');
  // The chooser replaced itself: one step back is the title screen.
  await page.goBack();
  assert.equal(pathOf(page), '/game');
  assert.deepEqual(errors, []);
  await page.close();
});

test('Begin or Continue, and where it leads', async () => {
  const fresh = await gameAfter([]);
  const cases = [
    { name: 'a fresh game', state: fresh, label: 'Begin', to: '/game/start' },
    { name: 'a first trade made', state: { ...fresh, tut: { ...fresh.tut, soldSilk: true } }, label: 'Continue', to: '/game/start' },
    { name: 'a home port on day 33', state: { ...(await gameAfter([FOUND])), day: 33 }, label: 'Continue', to: '/game/map' },
  ];
  for (const { name, state, label, to } of cases) {
    const { page } = await openPage('/game', state);
    const first = page.getByRole('navigation', { name: 'Title menu' }).getByRole('button').first();
    assert.equal(await first.textContent(), label, name);
    await first.click();
    await page.waitForURL(`**${to}`);
    await page.close();
  }
});

test('Cancel closes the new-voyage dialog and changes nothing; the chosen level stays while the title is open', async () => {
  const state = await gameAfter([FOUND]);
  const { page } = await openPage('/game', state);
  await page.getByRole('button', { name: 'New Voyage', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'New voyage' });
  assert.match(await dialog.textContent(), /The full rules: you lose if imperial favour reaches 0 or the treasury stays empty\./);
  assert.equal(await dialog.getByText('The voyage you have in progress is kept: continue it from the title screen.').count(), 0);
  await dialog.getByText('Apprentice', { exact: true }).click();
  // Escape and a click on the veil leave it open.
  await page.keyboard.press('Escape');
  await page.mouse.click(10, 10);
  await dialog.getByRole('button', { name: 'Cancel' }).click();
  assert.equal(await page.getByRole('dialog').count(), 0);
  const kept = await savedGame(page);
  assert.deepEqual([kept.seed, kept.home, kept.level], [state.seed, 'varenne', 'merchant']);
  await page.getByRole('button', { name: 'New Voyage', exact: true }).click();
  assert.equal(await page.getByRole('radio', { name: /Apprentice/ }).isChecked(), true);
  await page.getByRole('button', { name: 'Start voyage' }).click();
  await page.waitForURL('**/game/start');
  assert.equal(await toastText(page), 'A new voyage. Choose your home base.');
  const reset = await savedGame(page);
  assert.deepEqual([reset.level, reset.mode, reset.home], ['apprentice', 'normal', null]);
  await page.close();
});

test('the chooser: trade rows, a blank name, and a home port sends the player on', async () => {
  const { page } = await openPage('/game/start', await gameAfter([]));
  const panel = page.getByRole('complementary', { name: 'Home base' });
  assert.equal(await panel.getByRole('button').filter({ hasText: 'Port Varenne' }).textContent(), 'Port VarenneWestern Marches · tariff 2% · Safe');
  await panel.getByRole('button').filter({ hasText: 'Lumeth' }).click();
  const dear = await panel.getByRole('list', { name: 'Pays well for' }).locator('li span').allTextContents();
  assert.deepEqual(dear, ['Salt', 'Silk', 'Iron']);
  assert.match(await panel.textContent(), /Sells cheapNothing in particular — fair prices\./);
  assert.deepEqual(await panel.locator('.pill').allTextContents(), ['Tariff 5%', 'Safe', 'No armourer']);

  await panel.getByLabel('Name your ship').fill('    ');
  await page.getByRole('button', { name: 'Settle in Lumeth' }).click();
  await page.waitForURL('**/game/fleet');
  const founded = await savedGame(page);
  assert.deepEqual([founded.home, founded.ships[0].name], ['lumeth', 'Aurelia']);
  await page.close();

  // Opened with a home port, the chooser leaves at once.
  const settled = await openPage('/game/start', await gameAfter([FOUND]));
  await settled.page.waitForURL('**/game/fleet');
  await settled.page.close();
});

test('the map: a press that moves under 6 pixels is a click, one that moves further drags and chooses nothing', async () => {
  const { page } = await openPage('/game/start', await gameAfter([]));
  const scroller = page.locator('.map-scroll');
  const scroll = () => scroller.evaluate((el) => ({ left: el.scrollLeft, top: el.scrollTop }));
  const dotCentre = async (name) => {
    const box = await page.getByRole('button', { name }).locator('.port-dot').boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };

  const marrow = 'Choose Isle of Marrow as your home base';
  let at = await dotCentre(marrow);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.move(at.x + 3, at.y + 4, { steps: 3 }); // 5 pixels
  await page.mouse.up();
  assert.equal(await page.getByRole('button', { name: marrow }).getAttribute('aria-pressed'), 'true');

  // Choosing re-centred the map on the port.
  at = await dotCentre(marrow);
  const area = await scroller.boundingBox();
  assert.ok(Math.abs(at.x - (area.x + area.width / 2)) <= 2, `x ${at.x} vs ${area.x + area.width / 2}`);
  assert.ok(Math.abs(at.y - (area.y + area.height / 2)) <= 2, `y ${at.y} vs ${area.y + area.height / 2}`);

  // A drag that leaves Lumeth and ends over it again chooses nothing.
  const lumeth = 'Choose Lumeth as your home base';
  at = await dotCentre(lumeth);
  const before = await scroll();
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.move(at.x + 6, at.y, { steps: 2 });
  assert.match(await page.locator('.map-viewport').getAttribute('class'), /dragging/);
  await page.mouse.move(at.x + 36, at.y + 20, { steps: 4 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  const moved = await scroll();
  assert.ok(Math.abs(moved.left - (before.left - 36)) <= 1 && Math.abs(moved.top - (before.top - 20)) <= 1, JSON.stringify({ before, moved }));
  await page.mouse.move(at.x, at.y, { steps: 4 });
  await page.mouse.up();
  assert.equal(await page.getByRole('button', { name: lumeth }).getAttribute('aria-pressed'), 'false');
  assert.equal(await page.getByRole('button', { name: marrow }).getAttribute('aria-pressed'), 'true');
  assert.doesNotMatch(await page.locator('.map-viewport').getAttribute('class'), /dragging/);

  // The next plain click is a click again.
  await page.getByRole('button', { name: lumeth }).click();
  assert.equal(await page.getByRole('button', { name: lumeth }).getAttribute('aria-pressed'), 'true');
  await page.close();
});

test('the zoom buttons move through four widths and do nothing past either end', async () => {
  const { page } = await openPage('/game/start', await gameAfter([]));
  const width = async () => Math.round((await page.locator('.map-box').boundingBox()).width);
  const zoomIn = page.getByRole('button', { name: 'Zoom in' });
  const zoomOut = page.getByRole('button', { name: 'Zoom out' });
  assert.equal(await width(), 1500);
  await zoomIn.click();
  await zoomIn.click();
  assert.equal(await width(), 2600);
  assert.equal(await zoomIn.getAttribute('aria-disabled'), 'true');
  await zoomIn.click({ force: true });
  assert.equal(await width(), 2600);
  for (let i = 0; i < 4; i += 1) await zoomOut.click({ force: true });
  assert.equal(await width(), 1100);
  assert.equal(await zoomOut.getAttribute('aria-disabled'), 'true');
  assert.equal(await zoomIn.getAttribute('aria-disabled'), 'false');
  // Port buttons keep their size at every zoom.
  const dot = await page.locator('.port-dot').first().boundingBox();
  assert.deepEqual([dot.width, dot.height], [44, 44]);
  await page.close();
});

test('side panels stand beside the map above 1000 pixels and below it at 1000', async () => {
  for (const [width, below] of [
    [1001, false],
    [1000, true],
  ]) {
    const { page } = await openPage('/game/start', await gameAfter([]), { width, height: 800 });
    const map = await page.locator('.start-table').boundingBox();
    const side = await page.getByRole('complementary', { name: 'Home base' }).boundingBox();
    assert.equal(side.y >= map.y + map.height - 1, below, `at ${width}`);
    if (below) assert.ok(side.width >= width - 20, `side panel ${side.width} wide at ${width}`);
    await page.close();
  }
});
