// Online play against the stand-in Tidelink service, as players do it: found a
// house and confirm it with the mailed code, play and see the cloud save, sign
// in on a second and a third device with other voyages and choose, renew an
// expired access token, lose the service mid-game and get it back, sign out.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, startServer } from '../support/browser.mjs';
import { engineCall, gameAfter, openWithSave } from '../support/game.mjs';
import { expireAccessTokens, mailCode, routeToTidelink, serviceCall, startTidelink } from '../support/tidelink.mjs';

const EMAIL = 'ada@example.com';
const PASSWORD = 'correct horse battery';

let server;
let browser;
let service;
let builtInApi;
const contexts = [];

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  service = await startTidelink();
  builtInApi = (await engineCall('online.addresses')).apiBase;
});

after(async () => {
  for (const context of contexts) await context.close();
  await browser?.close();
  server?.stop();
  await service?.stop();
  service?.removeData();
});

/** A browser profile whose requests for the game's service reach the test's one, on a test clock. */
async function device(state, target = () => service) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  contexts.push(context);
  await routeToTidelink(context, builtInApi, target);
  const page = await context.newPage();
  const requests = [];
  page.on('request', (request) => {
    if (request.url().startsWith(builtInApi) && request.method() !== 'OPTIONS') requests.push(`${request.method()} ${request.url().slice(builtInApi.length).replace(/^\/v1\/\w+/, '')}`);
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.clock.install();
  await openWithSave(page, server.url, '/game/account', state);
  await page.getByRole('heading', { name: 'Sign in to multiplayer' }).waitFor();
  return { page, requests, errors };
}

/** A voyage of `days` days from Varenne, paused so that only the player changes it. */
function voyage(days) {
  const ticks = Array.from({ length: days }, () => ({ type: 'tick' }));
  return gameAfter([{ type: 'found', home: 'varenne', name: 'Aurelia' }, ...ticks, { type: 'speed', speed: 0 }]);
}

async function signIn(page) {
  await page.getByLabel('Email').fill(EMAIL);
  await page.getByLabel('Password').fill(PASSWORD);
  await page.getByRole('button', { name: 'Sign in', exact: true }).click();
}

const cloudLine = (page) => page.locator('.account-cloud');

/** The title screen's tag line once it says `ending`, seen from the account screen and back. */
async function titleTagLine(page, ending) {
  await page.getByRole('button', { name: 'Title screen' }).click();
  const line = page.locator('.title-tagline', { hasText: ending });
  await line.waitFor();
  const text = await line.textContent();
  await page.goBack();
  await page.locator('.account-card h1').waitFor();
  return text;
}
const savedOnDevice = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2') ?? 'null'));

async function cloudSaves() {
  const { accessToken } = (await serviceCall(service, 'POST', '/auth/login', { email: EMAIL, password: PASSWORD })).body;
  return (await serviceCall(service, 'GET', '/actions/loadGame', undefined, accessToken)).body;
}

let first; // the first device, signed in, its voyage in the cloud

test('a new player founds a house, confirms it with the mailed code, and the voyage reaches the cloud within a minute', async () => {
  first = await device(await voyage(3));
  const { page } = first;
  await page.getByRole('button', { name: 'Create an account' }).click();
  await page.getByRole('heading', { name: 'Found your house' }).waitFor();
  await page.getByLabel('Email').fill(` ${EMAIL} `);
  await page.getByLabel('House name').fill('House Ada');
  await page.getByLabel('Password').fill(PASSWORD);
  assert.equal(await page.locator('#account-password-rule').textContent(), '8 to 128 characters.');
  await page.getByRole('button', { name: 'Create account' }).click();
  await page.getByText(`We sent a one-time code to ${EMAIL}. It can take a minute to arrive.`).waitFor();
  assert.equal(await page.getByRole('heading').first().textContent(), 'Confirm your email');

  // Pasted with breaks inside, as mail programs wrap long codes.
  const code = mailCode(service, EMAIL);
  await page.getByLabel('One-time code').fill(`${code.slice(0, 12)}\n ${code.slice(12)} `);
  await page.getByRole('button', { name: 'Confirm email' }).click();
  await page.getByRole('heading', { name: 'House Ada' }).waitFor();
  assert.equal(await page.locator('.account-email').textContent(), EMAIL);
  assert.match(await page.locator('.account-voyage').textContent(), /single-player one \(Merchant\)/);
  await page.getByText('No cloud save yet.', { exact: false }).waitFor();

  await page.clock.runFor(5_000);
  await page.getByText('Saved to the cloud less than a minute ago. You can continue this voyage on any device.').waitFor();
  const saves = await cloudSaves();
  assert.equal(saves.length, 1);
  assert.equal(saves[0].data.day, 35);
  assert.equal(saves[0].data.state.day, 35);
  await page.clock.runFor(125_000);
  assert.match(await cloudLine(page).textContent(), /^Saved to the cloud 2 minutes ago\./);
  assert.equal(await titleTagLine(page, 'cloud'), 'Vuva 1404 · Spring, Year 14 · House Aurel · saved to cloud');
  assert.deepEqual(first.errors, []);
});

test('a second device with another voyage asks which to keep; keeping it writes it over the cloud save', async () => {
  const { page, errors } = await device(await voyage(8));
  await signIn(page);
  const dialog = page.getByRole('dialog', { name: 'Which voyage do you want to continue?' });
  await dialog.waitFor();
  assert.equal(await dialog.locator('.caption').textContent(), 'Cloud save · game paused');
  const [cloud, mine] = await dialog.locator('.choice').allTextContents();
  assert.match(cloud, /^Load the cloud save/);
  assert.match(mine, /^Keep the voyage on this device/);
  assert.equal((await savedOnDevice(page)).speed, 0, 'the game is paused');
  await dialog.getByRole('button', { name: /Keep the voyage on this device/ }).click();
  await dialog.waitFor({ state: 'detached' });
  assert.equal((await savedOnDevice(page)).day, 40, 'the device keeps its voyage');
  await page.clock.runFor(5_000);
  await page.getByText(/^Saved to the cloud/).waitFor();
  assert.equal((await cloudSaves())[0].data.day, 40);
  assert.deepEqual(errors, []);
});

test('a third device loads the cloud save instead of its own voyage', async () => {
  const { page, errors } = await device(await voyage(12));
  await signIn(page);
  const dialog = page.getByRole('dialog', { name: 'Which voyage do you want to continue?' });
  await dialog.getByRole('button', { name: /Load the cloud save/ }).click();
  await dialog.waitFor({ state: 'detached' });
  await page.getByText('Cloud save loaded — Spring, Year 14.').waitFor();
  assert.equal((await savedOnDevice(page)).day, 40, 'the cloud voyage replaced the one on the device');
  await page.getByText(/^Saved to the cloud/).waitFor();
  assert.deepEqual(errors, []);
});

test('a fresh online voyage is saved with an expired access token renewed, and enters the shared ledger', async () => {
  const { page, requests, errors } = first;
  await page.getByRole('button', { name: 'Start multiplayer voyage' }).click();
  const question = page.getByRole('alertdialog', { name: 'Start a multiplayer voyage?' });
  await question.getByRole('button', { name: 'Yes, start afresh' }).click();
  await page.waitForURL(/\/game\/start$/);
  await page.getByText('A fresh multiplayer voyage. Choose your home base.').waitFor();
  const fresh = await savedOnDevice(page);
  assert.equal(fresh.online, true);
  assert.equal(fresh.day, 32);

  await expireAccessTokens(service);
  requests.length = 0;
  await page.goBack();
  await page.getByRole('heading', { name: 'House Ada' }).waitFor();
  await page.getByRole('button', { name: 'Save now' }).click();
  await page.getByText(/^Saved to the cloud less than a minute ago/).waitFor();
  // Refused for the expired token, renewed and sent again (then, outdated by the
  // other devices, looked up and written at the current version).
  assert.match(
    requests.join(', '),
    /^PATCH \/db\/collections\/saves\/documents\/\w+, POST \/auth\/refresh, PATCH \/db\/collections\/saves\/documents\/\w+, GET \/actions\/loadGame, PATCH /,
  );
  assert.equal((await cloudSaves())[0].data.state.online, true);

  await page.waitForFunction(() => localStorage.getItem('quaymark.score.v1') !== null);
  const ledger = (await serviceCall(service, 'GET', '/actions/leaderboard')).body;
  assert.deepEqual(
    ledger.map((entry) => [entry.data.house, entry.data.day, entry.data.status]),
    [['House Ada', 32, 'playing']],
  );
  assert.match(await page.locator('.account-voyage').textContent(), /^Your multiplayer voyage: Spring, Year 14 · [\d,]+ wealth\./);
  const [date, wealth, ...more] = await page.locator('.account-voyage b').allTextContents();
  assert.deepEqual([date, /^[\d,]+$/.test(wealth), more], ['Spring, Year 14', true, []], 'only the date and the amount are bold');
  assert.deepEqual(errors, []);
});

test('the service going down mid-game changes nothing but the status line, and it comes back', async () => {
  const { page, errors } = first;
  const data = service.data;
  await service.stop();
  await page.getByRole('button', { name: 'Restart voyage' }).click();
  await page.getByRole('alertdialog').getByRole('button', { name: 'Yes, start afresh' }).click();
  await page.waitForURL(/\/game\/start$/);
  const seedBefore = (await savedOnDevice(page)).seed;
  await page.goBack();
  await page.getByRole('button', { name: 'Save now' }).click();
  await page.getByText(
    'Cloud save failed: Could not reach the game server. Check your connection and try again. Your voyage is still saved on this device.',
  ).waitFor();
  assert.equal((await savedOnDevice(page)).seed, seedBefore, 'the voyage on the device is untouched');
  assert.equal(await page.getByRole('heading', { name: 'House Ada' }).count(), 1, 'still signed in');
  assert.equal(await titleTagLine(page, 'cloud'), 'Vuva 1404 · Spring, Year 14 · House Aurel · cloud save failed');

  service = await startTidelink({ data });
  await page.clock.runFor(60_000);
  await page.getByText(/^Saved to the cloud/).waitFor();
  assert.equal((await cloudSaves())[0].data.state.seed, seedBefore);
  assert.deepEqual(errors, []);
});

test('signing out keeps the voyage on the device and forgets the session', async () => {
  const { page, errors } = first;
  const before = await savedOnDevice(page);
  const { refreshToken } = JSON.parse(await page.evaluate(() => localStorage.getItem('quaymark.session.v1')));
  await page.getByRole('button', { name: 'Sign out' }).click();
  await page.getByText('You are signed out. Your voyage stays on this device.').waitFor();
  const renewed = await serviceCall(service, 'POST', '/auth/refresh', { refreshToken });
  assert.equal(renewed.status, 401, 'the session has ended on the service too');
  await page.getByRole('heading', { name: 'Sign in to multiplayer' }).waitFor();
  assert.equal(await page.evaluate(() => localStorage.getItem('quaymark.session.v1')), null);
  assert.deepEqual((await savedOnDevice(page)).seed, before.seed);
  await page.getByRole('link', { name: 'Play without signing in' }).click();
  await page.getByRole('link', { name: 'Multiplayer · sign in' }).waitFor();
  assert.deepEqual(errors, []);
});

test('the ledger screen reads the shared ledger without a session, and as the player once signed in', async () => {
  const { page, errors } = await device(await voyage(2));
  await page.goto(new URL('/game/ledger', server.url).href);
  const shared = page.getByRole('region', { name: 'Houses of all players' });
  await shared.getByText('1. House Ada').waitFor();
  assert.doesNotMatch(await shared.textContent(), /\(you\)/);
  await shared.getByRole('link', { name: 'Sign in to multiplayer' }).click();
  await signIn(page);
  await page.getByRole('dialog').getByRole('button', { name: /Keep the voyage on this device/ }).click();
  await page.goBack();
  await shared.getByText('1. House Ada (you)').waitFor();
  assert.equal(await shared.getByRole('link', { name: 'Sign in to multiplayer' }).count(), 0);
  assert.deepEqual(errors, []);
});

test('the sign-in form follows the settings of the service, and their defaults when it cannot be reached', async () => {
  const strict = await startTidelink({ args: ['--no-registration', '--password-min', '10'] });
  try {
    const { page } = await device(await voyage(1), () => strict);
    await page.waitForFunction(() => !document.body.textContent.includes('Create an account'));
    await page.getByRole('button', { name: 'Forgot password?' }).click();
    await page.getByRole('button', { name: 'I have a recovery code' }).click();
    assert.equal(await page.locator('#account-password-rule').textContent(), '10 to 128 characters.');
  } finally {
    await strict.stop();
    strict.removeData();
  }
  const { page, errors } = await device(await voyage(1), () => ({ url: 'http://127.0.0.1:1' }));
  await page.getByRole('button', { name: 'Create an account' }).click();
  assert.equal(await page.locator('#account-password-rule').textContent(), '8 to 128 characters.');
  await page.getByLabel('Email').fill(EMAIL);
  await page.getByLabel('House name').fill('House Ada');
  await page.getByLabel('Password').fill('short');
  await page.getByRole('button', { name: 'Create account' }).click();
  assert.equal(await page.getByLabel('Password').evaluate((input) => input.validity.tooShort), true, 'not sent');
  await page.getByLabel('Password').fill(PASSWORD);
  await page.getByRole('button', { name: 'Create account' }).click();
  await page.getByRole('alert').getByText('Could not reach the game server. Check your connection and try again.').waitFor();
  assert.equal(await page.getByLabel('House name').inputValue(), 'House Ada', 'the form keeps what was typed');
  assert.deepEqual(errors, []);
});
