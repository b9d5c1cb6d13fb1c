// The landing page at "/": its figures match the world catalogue, every call
// to action opens the title screen, and the download plaques do nothing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { engineCall } from '../support/game.mjs';

async function openLanding(options = {}) {
  const page = await browser.newPage(options);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(server.url);
  await page.waitForSelector('.landing');
  return { page, errors };
}

test('the figures repeat the catalogue the engine plays by', async () => {
  const { page, errors } = await openLanding();
  const catalogue = await engineCall('catalogue');
  const facts = await page.locator('.landing-facts li').evaluateAll((items) =>
    items.map((item) => [item.querySelector('strong').textContent, item.querySelector('span').textContent]),
  );
  assert.deepEqual(facts, [
    [String(catalogue.ports.length), 'port cities'],
    [String(catalogue.goods.length), 'trade goods'],
    [String(catalogue.shipClasses.length), 'ship classes'],
    // The campaign runs to the end of Year 20.
    [String(catalogue.constants.END_YEAR), 'year campaign'],
  ]);

  const goods = await page.locator('.landing-goods-grid li').evaluateAll((items) =>
    items.map((item) => [item.dataset.good, item.querySelector('strong').textContent, item.querySelector('small').textContent]),
  );
  assert.deepEqual(goods, catalogue.goods.map((good) => [good.id, good.name, good.kind]));

  const ships = await page.locator('.landing-ship').evaluateAll((cards) =>
    cards.map((card) => ({
      id: card.dataset.ship,
      name: card.querySelector('h3').textContent,
      figures: [...card.querySelectorAll('dd')].map((dd) => dd.textContent),
      unlock: card.querySelector('small').textContent,
    })),
  );
  assert.deepEqual(
    ships,
    catalogue.shipClasses.map((ship) => ({
      id: ship.id,
      name: ship.name,
      figures: [String(ship.hold), `×${ship.speed}`, String(ship.gunPorts)],
      unlock: ship.unlock,
    })),
  );
  assert.match(await page.textContent('#how'), new RegExp(`single cog and ${catalogue.constants.START_GOLD.toLocaleString('en-US')} gold`));
  assert.equal(await page.title(), 'Quaymark: Tidewrit');
  assert.deepEqual(errors, []);
  await page.close();
});

test('every way in opens the title screen, and the plaques do nothing', async () => {
  const { page } = await openLanding();
  const ways = ['Play', 'Play now', 'Begin your voyage', 'Play the game', 'open the game in your browser'];
  for (const name of ways) {
    await page.goto(server.url);
    await page.getByRole('link', { name, exact: true }).click();
    await page.waitForURL(/\/game\/$/);
  }
  await page.goto(server.url);
  const plaques = page.getByRole('button', { name: /coming soon/ });
  assert.equal(await plaques.count(), 2);
  for (const plaque of await plaques.all()) assert.equal(await plaque.isDisabled(), true);
  await page.locator('.landing-plaque').first().click({ force: true });
  assert.equal(new URL(page.url()).pathname, '/');
  await page.close();
});

test('section jumps stop short of the bar; narrow windows hide the jumps', async () => {
  const { page } = await openLanding({ viewport: { width: 1440, height: 900 }, reducedMotion: 'reduce' });
  await page.getByRole('navigation', { name: 'Page' }).getByRole('link', { name: 'Ships' }).click();
  const top = await page.locator('#fleet').evaluate((section) => section.getBoundingClientRect().top);
  assert.ok(Math.abs(top - 80) <= 2, `the fleet section starts ${top} px below the top`);
  await page.setViewportSize({ width: 860, height: 900 });
  assert.equal(await page.getByRole('navigation', { name: 'Page' }).isVisible(), false);
  assert.equal(await page.getByRole('link', { name: 'Play', exact: true }).isVisible(), true);
  await page.close();
});

test('the landing page stands without the engine, which only the game screens load', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const engine = [];
  await page.route(/\.wasm$/, (route) => route.abort());
  page.on('request', (request) => /\.wasm$|\/engine-[\w-]+\.js$/.test(request.url()) && engine.push(request.url()));
  await page.goto(server.url);
  await page.locator('#app[data-ready="true"]').waitFor();
  await page.locator('.landing-footer').getByRole('link', { name: 'Play the game' }).waitFor();
  assert.deepEqual(engine, [], 'the landing page asks for no part of the engine');
  assert.deepEqual(errors, []);
  // A game screen that cannot load the engine says so in place of a blank page.
  await page.getByRole('link', { name: 'Play now' }).click();
  await page.getByText(/^The game could not start/).waitFor();
  assert.ok(engine.some((url) => url.endsWith('.wasm')));
  await page.close();
});

test('the page head carries the sharing title, description and picture', async () => {
  const { page } = await openLanding();
  const head = await page.evaluate(() =>
    Object.fromEntries([...document.head.querySelectorAll('meta[property], meta[name]')].map((meta) => [meta.getAttribute('property') ?? meta.getAttribute('name'), meta.content])),
  );
  const description = 'A storybook medieval trading game: buy low, sell high, build your quarter and answer the Jade Throne.';
  for (const [key, value] of Object.entries({
    description,
    'og:title': 'Quaymark: Tidewrit',
    'og:description': description,
    'og:image': '/assets/town.jpg',
    'twitter:card': 'summary_large_image',
    'twitter:title': 'Quaymark: Tidewrit',
    'twitter:description': description,
    'twitter:image': '/assets/town.jpg',
  })) {
    assert.equal(head[key], value, key);
  }
  assert.equal((await page.request.get(new URL('/assets/town.jpg', server.url).href)).status(), 200);
  await page.close();
});

test('a path that names no page says so plainly', async () => {
  const page = await browser.newPage();
  await page.goto(`${server.url}no/such/page`);
  await page.waitForSelector('.not-found');
  assert.equal(await page.textContent('.not-found h1'), '404');
  assert.equal(await page.textContent('.not-found p'), 'This page could not be found.');
  assert.equal(await page.title(), 'Quaymark: Tidewrit');
  await page.close();
});
