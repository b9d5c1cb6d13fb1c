// The shared look checked whole, screen by screen: the palette on the root,
// the two faces with equal-width figures, every screen legible and in shape
// with the faces blocked, nothing moving by itself under reduced motion, side
// panels below the main area at 1000 pixels and beside it at 1001, a name on
// every control, alternative text on every picture, the page titles and the
// plain not-found page.
//
// With QM_SCREENSHOTS=<folder> it also leaves a picture of every screen at
// 1440 × 900 and at 1000 pixels wide in that folder, to be looked at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { launchBrowser, startServer } from '../support/browser.mjs';
import { engineCall, gameAfter } from '../support/game.mjs';

let server;
let browser;
let screens;

const PALETTE = {
  '--ink': '#0e141b',
  '--wood-dark': '#2e1b0d',
  '--wood': '#4a2c16',
  '--wood-edge': '#2a170a',
  '--wood-line': '#7a4e26',
  '--brass': '#d4af5a',
  '--gold': '#f2c85a',
  '--cream': '#f3dfb8',
  '--text': '#ede6d6',
  '--muted': '#a7a08f',
  '--up': '#5fb98e',
  '--down': '#f08a6c',
  '--risk': '#e0613f',
  '--parch': '#f8ebc8',
};
const SITE_TITLE = 'Quaymark: Tidewrit';
const PLAY_TITLE = 'Play · Quaymark: Tidewrit';
const SHOTS = process.env.QM_SCREENSHOTS;

/** Roles of the controls a player works: each needs a name that says what it does. */
const CONTROL_ROLES = new Set(['button', 'link', 'checkbox', 'radio', 'slider', 'combobox', 'textbox', 'spinbutton', 'switch', 'tab', 'menuitem', 'listbox']);

async function apply(state, actions) {
  let game = state;
  for (const action of actions) {
    const { state: next, changed } = await engineCall('reduce', { state: game, action });
    if (!changed) throw new Error(`refused: ${JSON.stringify(action)}`);
    game = next;
  }
  return game;
}

/**
 * Every screen with a game that fills it: a house at Lumeth with two ships,
 * one of them at sea, a loan, a policy, dock storage, a built house, the
 * first decree waiting (already seen) and the clock running.
 * `main` and `side` name a screen's main area and its side panel.
 */
async function everyScreen() {
  const ticks = Array.from({ length: 8 }, () => ({ type: 'tick' }));
  const founded = { ...(await gameAfter([{ type: 'found', home: 'lumeth', name: 'Aurelia' }])), gold: 30000 };
  let played = await apply(founded, [
    { type: 'insure', shipId: 's1', cover: 1 },
    { type: 'buyDock', port: 'lumeth' },
    { type: 'borrow', port: 'lumeth', amount: 2000 },
    { type: 'buyShip', ship: 'cog', port: 'lumeth' },
    { type: 'trade', holder: 's1', side: 'buy', good: 'grain', qty: 30 },
    { type: 'trade', holder: 's1', side: 'buy', good: 'wine', qty: 10 },
    { type: 'build', id: 'house' },
    ...ticks,
  ]);
  const second = played.ships[1].id;
  played = await apply(played, [{ type: 'sail', shipId: second, to: 'kesh' }, { type: 'decreeSeen' }, { type: 'speed', speed: 1 }]);
  const storm = { ...played, decree: null, speed: 0, events: [{ kind: 'storm', shipId: second, loss: 20, delay: 4 }] };
  const courier = { ...played, decree: { ...played.decree, seen: false }, speed: 0 };
  const fresh = await gameAfter([]);
  return [
    { name: 'landing page', path: '/', title: SITE_TITLE, regions: ['.landing-nav', '.landing-hero', '.landing-footer'] },
    { name: 'title', path: '/game', state: played, regions: ['.logo-plate', '.title-menu'] },
    {
      name: 'new voyage dialog',
      path: '/game',
      state: played,
      open: (page) => page.getByRole('button', { name: 'New Voyage', exact: true }).click(),
      regions: ['.modal'],
    },
    { name: 'home-base chooser', path: '/game/start', state: fresh, regions: ['.start-table', '.start-side'], main: '.start-table', side: '.start-side' },
    { name: 'map', path: '/game/map', state: played, regions: ['.topbar', '.world-table', '.world-side'], main: '.world-table', side: '.world-side' },
    {
      name: 'market',
      path: '/game/market',
      state: played,
      regions: ['.topbar', '.market-columns > :first-child', '.market-ticket'],
      main: '.market-columns > :first-child',
      side: '.market-ticket',
    },
    { name: 'town', path: '/game/town', state: played, regions: ['.topbar', '.town-view', '.town-side'], main: '.town-view', side: '.town-side' },
    {
      name: 'home quarter',
      path: '/game/town',
      state: { ...played, view: 'lumeth' },
      regions: ['.topbar', '.town-view', '.build', '.needs-strip'],
      main: '.town-view',
      side: '.build',
    },
    { name: 'harbour', path: '/game/fleet', state: played, regions: ['.topbar', '.harbour-stage', '.harbour-sign'] },
    { name: 'ship', path: '/game/fleet/ship', state: played, regions: ['.topbar', '.ship-head', '.ship-hull', '.ship-panels'] },
    { name: 'shipyard', path: '/game/fleet/shipyard', state: played, regions: ['.topbar', '.shipyard-cards'] },
    { name: 'dock', path: '/game/dock', state: played, regions: ['.topbar', '.dock-panels'] },
    {
      name: 'bank',
      path: '/game/bank',
      state: played,
      regions: ['.topbar', '.finance-main', '.finance-columns > :last-child'],
      main: '.finance-main',
      side: '.finance-columns > :last-child',
    },
    { name: 'insurer', path: '/game/insurer', state: played, regions: ['.topbar', '.insurer-ships'] },
    { name: 'decree', path: '/game/decree', state: played, regions: ['.topbar', '.decree-sheet'] },
    { name: 'ledger', path: '/game/ledger', state: played, regions: ['.topbar', '.ledger-main', '.ledger-side'], main: '.ledger-main', side: '.ledger-side' },
    { name: 'account', path: '/game/account', state: played, regions: ['.account-card form'] },
    { name: 'sea event dialog', path: '/game/map', state: storm, regions: ['.topbar', '.modal'] },
    { name: 'decree notice', path: '/game/market', state: courier, regions: ['.topbar', '.modal'] },
    { name: 'not-found page', path: '/no/such/page', title: SITE_TITLE, regions: ['.not-found h1', '.not-found p'], plain: true },
  ];
}

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  screens = await everyScreen();
  if (SHOTS) mkdirSync(SHOTS, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.stop();
});

/** Opens a screen in a fresh context with its game saved, and waits for it to settle. */
async function open(screen, { width = 1440, blockFonts = false, reducedMotion = 'reduce' } = {}) {
  const context = await browser.newContext({ viewport: { width, height: 900 }, reducedMotion });
  if (blockFonts) await context.route(/\.(woff2?|ttf|otf)(\?.*)?$/, (route) => route.abort());
  if (screen.state) {
    await context.addInitScript((save) => {
      if (!sessionStorage.getItem('qm-test-seeded')) {
        sessionStorage.setItem('qm-test-seeded', '1');
        localStorage.setItem('quaymark.save.v2', save);
      }
    }, JSON.stringify(screen.state));
  }
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(new URL(screen.path, server.url).href);
  await page.waitForSelector('#app[data-ready="true"]');
  if (screen.open) await screen.open(page);
  for (const region of screen.regions) await page.locator(region).first().waitFor();
  // Every face the page asked for has loaded or failed, and every picture is in.
  await page.evaluate(() => document.fonts.ready);
  await page.waitForFunction(() => [...document.images].every((img) => img.complete || img.loading === 'lazy'));
  return { context, page, errors };
}

/** What the page shows, measured in the page. */
function measure([regions, names]) {
  const box = (selector) => {
    const element = document.querySelector(selector);
    if (!element) return null;
    const { x, y, width, height } = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    return { x, y, width, height, shown: width > 0 && height > 0 && style.visibility !== 'hidden' && style.display !== 'none' };
  };
  const firstFamily = (style) => style.fontFamily.split(',')[0].trim().replace(/^["']|["']$/g, '');
  const families = new Set();
  const offFace = [];
  const untabular = [];
  for (const element of document.querySelectorAll('body *')) {
    const own = [...element.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE).map((node) => node.textContent).join('').trim();
    if (!own || element.closest('[aria-hidden="true"], .sr-only, script, style')) continue;
    const style = getComputedStyle(element);
    if (style.display === 'none' || style.visibility === 'hidden') continue;
    const label = `${element.tagName.toLowerCase()}.${[...element.classList].join('.')} "${own.slice(0, 24)}"`;
    families.add(firstFamily(style));
    if (!['Cinzel', 'Inter'].includes(firstFamily(style))) offFace.push(`${firstFamily(style)}: ${label}`);
    if (/\d/.test(own) && !style.fontVariantNumeric.includes('tabular-nums')) untabular.push(label);
  }
  const root = getComputedStyle(document.documentElement);
  return {
    title: document.title,
    palette: Object.fromEntries(names.map((name) => [name, root.getPropertyValue(name).trim()])),
    headings: [...document.querySelectorAll('h1, h2, h3')].map((h) => [h.textContent.trim().slice(0, 30), getComputedStyle(h).fontFamily]),
    body: getComputedStyle(document.body).fontFamily,
    families: [...families].sort(),
    offFace,
    untabular,
    loadedFaces: [...document.fonts].filter((face) => face.status === 'loaded').map((face) => face.family.replace(/["']/g, '')),
    overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    // A dialog in the corner leaves the status bar, on however many rows, in view.
    cornerOverBar: (() => {
      const corner = document.querySelector('.modal.corner')?.getBoundingClientRect();
      const bar = document.querySelector('.topbar')?.getBoundingClientRect();
      return corner && bar ? Math.max(0, bar.bottom - corner.top) : 0;
    })(),
    regions: Object.fromEntries(regions.map((selector) => [selector, box(selector)])),
    moving: document
      .getAnimations()
      .filter((animation) => animation.playState === 'running')
      .map((animation) => `${animation.animationName ?? animation.transitionProperty ?? 'script'} on ${animation.effect?.target?.className}`),
    imagesWithoutAlt: [...document.images].filter((img) => !img.hasAttribute('alt')).map((img) => img.getAttribute('src')),
    // A picture inside a named control only decorates it: the control's name says what it does.
    decorativeWithText: [...document.images]
      .filter((img) => {
        const control = img.closest('a, button, [role="button"]');
        return img.alt !== '' && control && (control.hasAttribute('aria-label') || control.textContent.trim() !== '');
      })
      .map((img) => `${img.getAttribute('src')}: "${img.alt}"`),
  };
}

/** The accessible tree as Chromium computes it: controls without a worded name, pictures without one. */
async function unnamed(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const missing = [];
  for (const node of nodes) {
    if (node.ignored) continue;
    const role = node.role?.value;
    const name = String(node.name?.value ?? '').trim();
    if (CONTROL_ROLES.has(role) && !/\p{L}/u.test(name)) missing.push(`${role} "${name}"`);
    if ((role === 'image' || role === 'img') && name === '') missing.push(`${role} without a name`);
  }
  return missing;
}

/** The look at 1440 pixels: palette, faces, figures, stillness, names, pictures, title. */
async function checkLook(screen, page, seen) {
  const where = screen.name;
  assert.equal(seen.title, screen.title ?? PLAY_TITLE, 'page title');
  for (const [name, value] of Object.entries(PALETTE)) assert.equal(seen.palette[name], value, name);
  for (const [selector, box] of Object.entries(seen.regions)) assert.ok(box?.shown, `${selector} is shown`);
  assert.ok(seen.overflow <= 0, `the page is ${seen.overflow} px wider than the window`);
  assert.equal(seen.cornerOverBar, 0, 'the corner dialog covers the status bar');
  if (screen.plain) {
    // The plain page: the system face, nothing of the game's.
    assert.equal(await page.locator('h1').textContent(), '404');
    assert.equal(await page.locator('p').textContent(), 'This page could not be found.');
    assert.deepEqual(seen.families, ['system-ui']);
  } else {
    assert.deepEqual(seen.offFace, [], 'text in neither face');
    assert.deepEqual(seen.families, ['Cinzel', 'Inter'], 'both faces');
    for (const [heading, family] of seen.headings) assert.equal(family, 'Cinzel, Georgia, serif', `heading "${heading}"`);
    assert.deepEqual(seen.untabular, [], 'figures not of equal width');
    assert.ok(seen.loadedFaces.includes('Cinzel') && seen.loadedFaces.includes('Inter'), `faces loaded: ${seen.loadedFaces}`);
  }
  assert.deepEqual(seen.moving, [], 'moves under reduced motion');
  assert.deepEqual(seen.imagesWithoutAlt, [], 'pictures without alternative text');
  assert.deepEqual(seen.decorativeWithText, [], 'decorative pictures with alternative text');
  assert.deepEqual(await unnamed(page), [], `controls or pictures without a name on the ${where}`);
}

/** At 1001 pixels the side panel stands beside the main area, at 1000 below it at full width. */
async function checkNarrow(screen, page) {
  for (const width of [1001, 1000]) {
    await page.setViewportSize({ width, height: 900 });
    const seen = await page.evaluate(measure, [[screen.main, screen.side].filter(Boolean), []]);
    assert.ok(seen.overflow <= 0, `at ${width} px the page is ${seen.overflow} px wider than the window`);
    assert.equal(seen.cornerOverBar, 0, `at ${width} px the corner dialog covers the status bar`);
    if (!screen.side) continue;
    const main = seen.regions[screen.main];
    const side = seen.regions[screen.side];
    if (width === 1001) {
      const apart = side.x >= main.x + main.width - 1 || side.x + side.width <= main.x + 1;
      assert.ok(apart && side.y < main.y + main.height, 'at 1001 px the side panel stands beside the main area');
    } else {
      assert.ok(side.y >= main.y + main.height - 1, 'at 1000 px the side panel stands below the main area');
      assert.ok(side.width >= main.width - 1, 'at 1000 px the side panel is as wide as the main area');
    }
  }
}

/** Without the faces the screen is drawn in the fallbacks and keeps the places of its regions. */
function checkFallback(screen, seen, withFaces) {
  assert.deepEqual(seen.loadedFaces, [], 'the faces were blocked');
  assert.ok(seen.overflow <= 0, `the page is ${seen.overflow} px wider than the window`);
  const centre = (box) => box.x + box.width / 2;
  for (const [selector, box] of Object.entries(seen.regions)) {
    const was = withFaces.regions[selector];
    assert.ok(box?.shown, `${selector} is shown`);
    // Pieces sized by their text may grow or shrink a little with the fallback, but stay in place.
    const kept = Math.abs(centre(box) - centre(was)) <= 8 && Math.abs(box.width - was.width) <= 0.15 * was.width;
    assert.ok(kept, `${selector} keeps its place: ${JSON.stringify([was, box])}`);
    if (selector === '.topbar') assert.ok(Math.abs(box.height - was.height) <= 2, 'the status bar keeps its height');
  }
  // Legible in the fallbacks: headings in a serif, the rest in the system's interface face.
  if (!screen.plain) {
    for (const [heading, family] of seen.headings) assert.match(family, /Georgia, serif$/, `heading "${heading}"`);
    assert.match(seen.body, /system-ui.*sans-serif$/);
  }
}

test('every screen keeps the shared look, in narrow windows and without its faces', async (t) => {
  for (const screen of screens) {
    await t.test(screen.name, async () => {
      const styled = await open(screen);
      const withFaces = await styled.page.evaluate(measure, [screen.regions, Object.keys(PALETTE)]);
      await checkLook(screen, styled.page, withFaces);
      if (SHOTS) await styled.page.screenshot({ path: `${SHOTS}/${screen.name.replaceAll(' ', '-')}-1440.png` });
      await checkNarrow(screen, styled.page);
      if (SHOTS) await styled.page.screenshot({ path: `${SHOTS}/${screen.name.replaceAll(' ', '-')}-1000.png`, fullPage: true });
      assert.deepEqual(styled.errors, []);
      await styled.context.close();

      const blocked = await open(screen, { blockFonts: true });
      checkFallback(screen, await blocked.page.evaluate(measure, [screen.regions, Object.keys(PALETTE)]), withFaces);
      await blocked.context.close();
    });
  }
});

test('motion runs where it belongs, so the stillness above is a real one', async () => {
  const map = screens.find((screen) => screen.name === 'map');
  const { context, page } = await open(map, { reducedMotion: 'no-preference' });
  assert.ok((await page.evaluate(measure, [[], []])).moving.length > 0, 'a ship under sail and its lane move by themselves');
  await context.close();
});
