// The built page, served on loopback, runs the WebAssembly engine in Chromium.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';

test('the title screen reads a new game from the WebAssembly engine', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${server.url}game`);
  await page.waitForSelector('#app[data-ready="true"]', { timeout: 15000 });
  assert.equal(await page.textContent('.title-tagline'), 'Vuva 1404 · Spring, Year 14 · House Aurel');
  assert.equal(await page.title(), 'Play · Quaymark: Tidewrit');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the two type faces load from the page itself, with tabular figures', async () => {
  const page = await browser.newPage();
  const fontHosts = new Set();
  page.on('request', (request) => {
    if (request.resourceType() === 'font') fontHosts.add(new URL(request.url()).origin);
  });
  await page.goto(`${server.url}game`);
  await page.waitForSelector('#app[data-ready="true"]');
  const faces = await page.evaluate(async () => {
    const wanted = [['Cinzel', 500], ['Cinzel', 700], ['Inter', 400], ['Inter', 500], ['Inter', 600], ['Inter', 700]];
    await Promise.all(wanted.map(([family, weight]) => document.fonts.load(`${weight} 16px "${family}"`)));
    return wanted.map(([family, weight]) => document.fonts.check(`${weight} 16px "${family}"`));
  });
  assert.deepEqual(faces, [true, true, true, true, true, true]);
  assert.deepEqual([...fontHosts], [new URL(server.url).origin]);
  const styles = await page.evaluate(() => ({
    heading: getComputedStyle(document.querySelector('h1')).fontFamily,
    body: getComputedStyle(document.body).fontFamily,
    figures: getComputedStyle(document.documentElement).fontVariantNumeric,
  }));
  assert.match(styles.heading, /^"?Cinzel/);
  assert.match(styles.body, /^"?Inter/);
  assert.equal(styles.figures, 'tabular-nums');
  await page.close();
});

test('screen routes fall back to the page and unknown files are not found', async () => {
  const route = await fetch(`${server.url}game/map`);
  assert.equal(route.status, 200);
  assert.match(await route.text(), /<div id="app">/);
  const missing = await fetch(`${server.url}assets/nothing-here.png`);
  assert.equal(missing.status, 404);
  const escape = await fetch(`${server.url}..%2f..%2fetc%2fpasswd`);
  assert.equal(escape.status, 404);
});
