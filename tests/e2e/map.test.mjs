// The map screen, played in Chromium: picking a destination, the lanes a
// season closes, ports that open towns, and ships placed by the hour.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { engineCall, gameAfter, openWithSave } from '../support/game.mjs';

const FOUND = { type: 'found', home: 'lumeth', name: 'Aurelia' };

async function openMap(state, hour, options = {}) {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, ...options });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, '/game/map', state, hour);
  await page.waitForSelector('.world-screen .vessel', { state: 'attached' });
  return { page, errors };
}

async function saved(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2') ?? 'null'));
}

const notice = (page) => page.locator('.toast').last();
const side = (page) => page.getByRole('complementary', { name: 'Selected port' });

/** Where a ship marker glides to (percent of the map), how long the glide lasts, and how she is drawn. */
async function marker(page, shipId) {
  return page.locator(`.vessel[data-ship="${shipId}"]`).evaluate((g) => {
    const [, x, y] = /translate\(([-\d.e]+)px, ([-\d.e]+)px\)/.exec(g.style.transform) ?? [];
    const layer = g.parentElement.getBoundingClientRect();
    const inner = g.querySelector('svg > g');
    return {
      x: (Number(x) / layer.width) * 100,
      y: (Number(y) / layer.height) * 100,
      glide: g.style.transitionDuration,
      sailing: g.classList.contains('sailing'),
      shift: inner?.getAttribute('transform') ?? null,
      mirrored: g.querySelector('.vessel-wake')?.parentElement?.getAttribute('transform') === 'scale(-1 1)',
      plate: g.querySelector('.vessel-plate text')?.textContent ?? null,
    };
  });
}

test('picking a destination: the own port refuses, an open port sets sail and resumes the clock', async () => {
  const { page, errors } = await openMap(await gameAfter([FOUND], { seed: 1404 }));
  assert.equal(await page.locator('.world-sign').textContent(), 'The Known World');
  await side(page).getByRole('button', { name: 'Start voyage' }).click();
  assert.equal(await page.locator('.world-sign').textContent(), 'Choose a destination');
  await page.locator('.world-voyage-bar').getByRole('button', { name: 'Cancel' }).click();
  assert.equal(await page.locator('.world-sign').textContent(), 'The Known World');

  // The ship screen asks the map to pick a destination.
  await page.getByRole('link', { name: 'Fleet', exact: true }).click();
  await page.goto(new URL('/game/fleet/ship', server.url).href);
  await page.getByRole('button', { name: 'Start voyage — choose a city on the map' }).click();
  await page.waitForSelector('.world-screen');
  assert.equal(await page.locator('.world-sign').textContent(), 'Choose a destination');
  assert.equal(
    await page.locator('.world-voyage-bar p').textContent(),
    'Where should Aurelia sail? Click a city. She leaves Lumeth at once; each city shows the hours under sail.',
  );
  assert.equal(await side(page).getByRole('button', { name: 'Cancel voyage' }).count(), 1);
  // Picking lasts while the player looks at the market and comes back.
  await page.getByRole('link', { name: 'Market', exact: true }).click();
  await page.waitForSelector('.market-screen');
  await page.getByRole('link', { name: 'Map', exact: true }).click();
  assert.equal(await page.locator('.world-sign').textContent(), 'Choose a destination');

  await page.getByRole('button', { name: 'Lumeth: Aurelia is docked here' }).click();
  assert.equal(await notice(page).textContent(), 'Aurelia is already docked at Lumeth.');
  assert.equal((await saved(page)).ships[0].voyage, null);

  const varenne = page.getByRole('button', { name: 'Sail to Port Varenne, 96 hours' });
  assert.equal(await varenne.locator('.world-badge').textContent(), '96 H');
  await varenne.click();
  assert.equal(await notice(page).textContent(), 'Aurelia sets sail for Port Varenne — 96 hours.');
  const game = await saved(page);
  assert.deepEqual([game.ships[0].voyage.to, game.view, game.speed], ['varenne', 'varenne', 1]);
  assert.equal(await page.locator('.world-sign').textContent(), 'The Known World');
  assert.equal(await page.locator('.world-voyage-bar').count(), 0);

  // At sea she cannot start another voyage; the button says why.
  const away = side(page).locator('.world-actions .wood');
  assert.equal(await away.textContent(), 'At sea — 96 hours to Port Varenne');
  await away.click({ force: true });
  assert.equal(await notice(page).textContent(), 'At sea — 96 hours to Port Varenne');
  assert.equal(await page.locator('.lane-active').count(), 1);
  assert.deepEqual(errors, []);
  await page.close();
});

test("winter closes the long passages: fewer lanes, and a closed port only says why", async () => {
  const spring = await gameAfter([FOUND], { seed: 1404 });
  const winter = structuredClone(spring);
  winter.day = 122;
  const counts = [];
  for (const state of [spring, winter]) {
    const { page } = await openMap(state);
    counts.push(await page.locator('.lane-known, .lane-risky').count());
    if (state === winter) {
      await side(page).getByRole('button', { name: 'Start voyage' }).click();
      const skarholm = page.getByRole('button', { name: /^Sail to Skarholm/ });
      assert.equal(await skarholm.locator('.world-badge').textContent(), 'CLOSED');
      assert.match(await skarholm.getAttribute('class'), /\bdim\b/);
      await skarholm.click();
      assert.equal(await notice(page).textContent(), 'Too far to sail in winter — the long passages are closed');
      assert.equal((await saved(page)).ships[0].voyage, null);
    }
    await page.close();
  }
  assert.deepEqual(counts, [15, 13]);
});

test('outside picking a port opens its town; the side panel follows the port in view', async () => {
  const { page, errors } = await openMap(await gameAfter([FOUND, { type: 'view', port: 'kesh' }], { seed: 1404 }));
  const panel = side(page);
  assert.equal(await panel.locator('.world-port-name').textContent(), 'Kesh Amar');
  const pills = await panel.locator('.world-pills .pill').allTextContents();
  assert.equal(pills[0], 'Tariff 9%');
  assert.equal(pills.at(-2), '144 hours for Aurelia');
  assert.equal(pills.at(-1), 'Storm 8% · Fire 3% · Wreck 2%');
  assert.match(await panel.locator('.world-activity').innerText(), /♛ Noble wedding\s+14 days left/);
  const kesh = page.getByRole('button', { name: 'Enter the town of Kesh Amar' });
  assert.equal(await kesh.getAttribute('aria-pressed'), 'true');
  assert.equal(await kesh.locator('.world-badge.activity').getAttribute('title'), 'Noble wedding: Silk, porcelain, glass, wine in demand');

  await page.getByRole('button', { name: 'Enter the town of Port Varenne' }).click();
  await page.waitForURL('**/game/town');
  assert.equal((await saved(page)).view, 'varenne');
  assert.deepEqual(errors, []);
  await page.close();
});

test('ships stand where the hour puts them: docked side by side, at sea on their lane', async () => {
  const state = await gameAfter([FOUND], { seed: 1404 });
  const ship = state.ships[0];
  state.ships = [
    ship,
    { ...ship, id: 's2', name: 'Lady of Lumeth' },
    { ...ship, id: 's3', name: 'Gull' },
    { ...ship, id: 's4', name: 'Tern', lentUntil: 40 },
  ];
  const sailing = await engineCall('reduce', { state, action: { type: 'sail', shipId: 's2', to: 'kesh' } });
  const game = sailing.state;
  const { page, errors } = await openMap(game);

  const docked = [await marker(page, 's1'), await marker(page, 's3')];
  const port = (await engineCall('catalogue')).ports.find((p) => p.id === 'lumeth');
  for (const m of docked) {
    assert.ok(Math.abs(m.x - port.x) < 0.05 && Math.abs(m.y - port.y) < 0.05, JSON.stringify(m));
  }
  // Ships in harbour stand side by side: the second ashore (index 2 of the ships not lent) further left.
  assert.deepEqual(docked.map((m) => m.shift), ['translate(-34 -30)', 'translate(-54 -30)']);
  assert.equal(await page.locator('.vessel[data-ship="s4"]').count(), 0);

  const atSea = await marker(page, 's2');
  const end = await engineCall('shipPosition', { state: game, shipId: 's2', hour: 1 });
  assert.ok(Math.abs(atSea.x - end.x) < 0.05 && Math.abs(atSea.y - end.y) < 0.05, JSON.stringify(atSea));
  assert.equal(atSea.shift, null);
  assert.equal(atSea.mirrored, !end.west);
  // Paused: no wake, no flowing lane, a short glide.
  assert.deepEqual([atSea.sailing, atSea.glide], [false, '600ms']);
  assert.equal(await page.locator('.lane-active.flowing').count(), 0);
  const hours = await engineCall('hoursToArrival', { state: game, shipId: 's2', hour: 0 });
  assert.equal(atSea.plate, `Lady of Lu… · ${hours} h`);
  assert.deepEqual(errors, []);
  await page.close();

  const fast = structuredClone(game);
  fast.speed = 3;
  fast.resume = 3;
  const running = await openMap(fast);
  const glide = await marker(running.page, 's2');
  assert.equal(glide.sailing, true);
  assert.ok(Math.abs(Number.parseFloat(glide.glide) - 5000 / 3) < 0.01, glide.glide);
  assert.equal(await running.page.locator('.lane-active.flowing').count(), 1);
  await running.page.close();

  // Under reduced motion nothing glides or flows: ships stand at their places.
  const calm = await openMap(fast, undefined, { reducedMotion: 'reduce' });
  const still = await calm.page.locator('.vessel[data-ship="s2"]').evaluate((g) => getComputedStyle(g).transitionDuration);
  const lane = await calm.page.locator('.lane-active').evaluate((l) => getComputedStyle(l).animationName);
  assert.deepEqual([still, lane], ['0s', 'none']);
  await calm.page.close();
});

test("a ship lost today leaves her wreck on the chart; a click on 'Your ships' changes the current ship", async () => {
  const state = await gameAfter([FOUND], { seed: 1404 });
  state.ships = [state.ships[0], { ...state.ships[0], id: 's2', name: 'Gull' }];
  state.scenes = [{ id: 99, kind: 'wreck', shipId: 's9', name: 'Lady of Lumeth', x: 40, y: 50, day: state.day, sunk: true }];
  const { page, errors } = await openMap(state);
  const wreck = page.locator('.lost-ship');
  assert.equal(await wreck.locator('.lost-plate text').textContent(), 'Lady of Lumeth · lost');
  assert.equal(await wreck.locator('.hazard-plate text').textContent(), '⚓ Shipwreck');
  // The label is 11 units high on its plate (the dark plates' names 9).
  const sizes = await wreck.evaluate((marker) => ['.hazard-plate text', '.lost-plate text'].map((at) => getComputedStyle(marker.querySelector(at)).fontSize));
  assert.deepEqual(sizes, ['11px', '9px']);
  assert.equal(await wreck.getAttribute('data-focus-x'), '40');

  const ships = side(page).locator('.world-ship');
  assert.deepEqual(await ships.evaluateAll((all) => all.map((b) => b.getAttribute('aria-pressed'))), ['true', 'false']);
  await ships.nth(1).click();
  assert.equal((await saved(page)).shipId, 's2');
  assert.deepEqual(await ships.evaluateAll((all) => all.map((b) => b.getAttribute('aria-pressed'))), ['false', 'true']);
  assert.equal(await page.locator('.vessel.selected').getAttribute('data-ship'), 's2');
  assert.deepEqual(errors, []);
  await page.close();
});

test('with the clock running a ship at sea glides on hour by hour, and stands still once paused', async () => {
  const state = await gameAfter([FOUND, { type: 'sail', shipId: 's1', to: 'kesh' }, { type: 'speed', speed: 1 }], { seed: 1404 });
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // The test clock: an hour every 250 ms at speed 1, so the first day lasts six seconds.
  await page.addInitScript(() => {
    window.__quaymarkClockScale = 20;
  });
  // From six in the morning: before that she is still leaving port and her place hardly changes.
  await openWithSave(page, server.url, '/game/map', state, 6);
  await page.waitForSelector('.world-screen .vessel', { state: 'attached' });
  const first = await marker(page, 's1');
  assert.equal(first.sailing, true);
  assert.equal(Number.parseFloat(first.glide), 5000);

  // At least one hour past the one she was first seen in: on a busy machine the page can open late in the morning.
  const clockHour = async () => Number(/· (\d\d):00/.exec(await page.locator('.clock-day').textContent())[1]);
  const seenAt = await clockHour();
  await page.waitForFunction((after) => {
    const hour = Number(/· (\d\d):00/.exec(document.querySelector('.clock-day')?.textContent ?? '')?.[1] ?? -1);
    return hour > after && hour >= 9 && hour <= 18;
  }, seenAt);
  await page.getByRole('button', { name: 'Pause' }).click();
  // Read her once the pause has been drawn: on a busy machine an hour can pass between the click and the frame.
  await page.waitForSelector('.vessel[data-ship="s1"]:not(.sailing)', { state: 'attached' });
  const hour = await clockHour();
  const game = await saved(page);
  const end = await engineCall('shipPosition', { state: game, shipId: 's1', hour: hour + 1 });
  const now = await marker(page, 's1');
  assert.ok(Math.abs(now.x - end.x) < 0.05 && Math.abs(now.y - end.y) < 0.05, JSON.stringify({ now, end }));
  assert.ok(now.x !== first.x || now.y !== first.y);
  assert.deepEqual([now.sailing, now.glide], [false, '600ms']);
  const left = await engineCall('hoursToArrival', { state: game, shipId: 's1', hour });
  assert.equal(now.plate, `Aurelia · ${left} h`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the chart follows the selected ship to the port nearest its edge', async () => {
  const { ports } = await engineCall('catalogue');
  const [east] = [...ports].sort((a, b) => b.x - a.x);
  const state = await gameAfter([FOUND], { seed: 1404 });
  state.ships = [state.ships[0], { ...state.ships[0], id: 's2', name: 'Gull', port: east.id }];
  const { page, errors } = await openMap(state);
  const inView = (shipId) =>
    page.evaluate((id) => {
      const area = document.querySelector('.world-viewport .map-scroll').getBoundingClientRect();
      const ship = document.querySelector(`.vessel[data-ship="${id}"] svg`).getBoundingClientRect();
      return ship.left >= area.left && ship.right <= area.right && ship.top >= area.top && ship.bottom <= area.bottom;
    }, shipId);
  assert.equal(await inView('s2'), false, `${east.name} lies beyond the first view`);
  await side(page).locator('.world-ship').nth(1).click();
  await page.locator('.vessel.selected[data-ship="s2"]').waitFor({ state: 'attached' });
  await page.waitForFunction(() => {
    const area = document.querySelector('.world-viewport .map-scroll');
    const ship = document.querySelector('.vessel[data-ship="s2"] svg').getBoundingClientRect();
    const box = area.getBoundingClientRect();
    return ship.left >= box.left && ship.right <= box.right && ship.top >= box.top && ship.bottom <= box.bottom;
  });
  assert.equal(await inView('s1'), false, 'the view left Lumeth for her');
  assert.deepEqual(errors, []);
  await page.close();
});
