// The game runtime in Chromium as a player meets it: the voyage and the hour
// come back after a reload, an unreadable save is kept aside, the keyboard
// shortcuts, sound that waits for the first input and follows its switches,
// storage that refuses every call, and storage that is full. The clock runs
// 50 times faster here (window.__quaymarkClockScale, read by the runtime host).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

const SAVE = 'quaymark.save.v2';
const HOUR = 'quaymark.save.v2.hour';
const SOUND = 'quaymark.sound.v1';
const UNREADABLE = 'quaymark.save.v2.unreadable';
const SCALE = 50;

/** A fresh page (its own storage) with the fast clock and a record of page errors. */
async function newPage() {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.addInitScript((scale) => {
    window.__quaymarkClockScale = scale;
  }, SCALE);
  return page;
}

const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
const savedGame = async (page) => JSON.parse(await stored(page, SAVE));

async function waitForStored(page, key, predicate, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const value = await stored(page, key);
    if (predicate(value)) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; ${key} is ${value}`);
    await page.waitForTimeout(20);
  }
}

const founded = () => gameAfter([{ type: 'found', home: 'lumeth', name: 'Aurelia' }]);

test('a reload brings back the voyage, its hour and today’s news', async () => {
  const page = await newPage();
  const game = await founded();
  const withNews = {
    ...game,
    logId: game.logId + 1,
    log: [{ id: game.logId + 1, day: game.day, tone: 'bad', text: 'Pirates were sighted off Tirek Hold.', alert: true }, ...game.log],
  };
  // Every hour the page writes, per page load.
  await page.addInitScript(() => {
    window.__hours = [];
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (key === 'quaymark.save.v2.hour') window.__hours.push(Number(value));
      return setItem.call(this, key, value);
    };
  });
  await openWithSave(page, server.url, '/game', withNews, 7);
  const news = page.locator('.toast.toast-news.bad');
  assert.equal(await news.textContent(), 'Pirates were sighted off Tirek Hold.');
  assert.equal(await news.getAttribute('role'), 'status');
  assert.equal(await news.locator('.pip').count(), 1);

  await page.evaluate(() => (window.__hours = [])); // not the seeded hour; the game is paused so far
  await page.keyboard.press('1');
  await waitForStored(page, HOUR, (hour) => Number(hour) >= 10, 'three hours to pass');
  await page.keyboard.press(' ');
  const hours = await page.evaluate(() => window.__hours);
  assert.deepEqual(hours.slice(0, 3), [8, 9, 10], 'hour by hour from the stored hour');
  const hour = hours.at(-1);
  assert.equal(Number(await stored(page, HOUR)), hour);
  const paused = await savedGame(page);
  assert.equal(paused.speed, 0);
  assert.equal(paused.resume, 1);
  assert.ok(paused.step >= 3, 'the price steps came with the hours');

  await page.reload();
  await page.waitForSelector('#app[data-ready="true"]');
  assert.equal(await news.textContent(), 'Pirates were sighted off Tirek Hold.', 'shown again on the same day');
  await page.waitForTimeout(300);
  assert.deepEqual(await page.evaluate(() => window.__hours), [], 'paused: no hour passes');
  assert.deepEqual(await savedGame(page), paused);
  await page.keyboard.press('1');
  await page.waitForFunction(() => window.__hours.length > 0);
  assert.equal(await page.evaluate(() => window.__hours[0]), (hour + 1) % 24, 'the clock goes on from the restored hour');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('an unreadable save is kept aside and the player is told once', async () => {
  const page = await newPage();
  const broken = '{"v":2,"gold":';
  await page.addInitScript((save) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem('quaymark.save.v2', save);
  }, broken);
  await page.goto(new URL('/game', server.url).href);
  await page.waitForSelector('#app[data-ready="true"]');
  const notice = page.locator('.toast:not(.toast-news)');
  assert.equal(await notice.textContent(), 'Your saved voyage could not be opened; it was kept aside.');
  assert.equal(await stored(page, UNREADABLE), broken);

  await page.reload();
  await page.waitForSelector('#app[data-ready="true"]');
  await page.waitForTimeout(200);
  assert.equal(await notice.count(), 0, 'told once');
  await page.keyboard.press('2');
  assert.equal((await savedGame(page)).speed, 2, 'the first action saves over the broken save');
  assert.equal(await stored(page, UNREADABLE), broken, 'the voyage kept aside stays');
  await page.context().close();
});

test('shortcuts set the speed and open screens, but not in a text field, on a button or with Control; a slider lets them through', async () => {
  const page = await newPage();
  await openWithSave(page, server.url, '/game', await founded());
  await page.evaluate(() => {
    window.__spaceCancelled = [];
    window.addEventListener('keydown', (event) => {
      if (event.key === ' ') window.__spaceCancelled.push(event.defaultPrevented);
    });
  });
  const speed = async () => (await savedGame(page)).speed;

  for (const [key, expected] of [['2', 2], [' ', 0], [' ', 2], ['3', 3], ['1', 1]]) {
    await page.keyboard.press(key);
    assert.equal(await speed(), expected, `after ${JSON.stringify(key)}`);
  }
  assert.deepEqual(await page.evaluate(() => window.__spaceCancelled), [true, true], 'Space does not scroll');

  // A field and a button of the page's own, as screens will have.
  await page.evaluate(() => {
    const field = Object.assign(document.createElement('input'), { id: 'field' });
    const button = Object.assign(document.createElement('button'), { id: 'button', textContent: 'Button' });
    document.body.append(field, button);
  });
  await page.focus('#field');
  await page.keyboard.type('23 m');
  assert.equal(await page.inputValue('#field'), '23 m');
  await page.focus('#button');
  await page.keyboard.press(' ');
  await page.keyboard.press('3');
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press('Control+2');
  assert.equal(await speed(), 1, 'ignored');
  const path = () => page.evaluate(() => location.pathname);
  assert.equal(await path(), '/game');

  // A slider, a radio button and a checkbox take no letters or digits: the
  // shortcuts go through them.
  await page.evaluate(() => {
    for (const type of ['range', 'radio', 'checkbox']) document.body.append(Object.assign(document.createElement('input'), { type, id: type }));
  });
  for (const [id, key, expected] of [['range', '2', 2], ['radio', '3', 3], ['checkbox', '1', 1]]) {
    await page.focus(`#${id}`);
    await page.keyboard.press(key);
    assert.equal(await speed(), expected, `${key} on a focused ${id}`);
  }
  await page.evaluate(() => document.activeElement.blur());

  for (const [key, screen] of [['Shift+M', '/game/map'], ['b', '/game/market'], ['t', '/game/town'], ['f', '/game/fleet'],
    ['l', '/game/ledger'], ['d', '/game/decree']]) {
    await page.keyboard.press(key);
    assert.equal(await path(), screen, key);
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => location.pathname === '/game');
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

/** Records every audio context and every buffer source started or stopped. */
function instrumentAudio() {
  const log = { contexts: 0, media: 0, started: [], stopped: [] };
  window.__audio = log;
  const Original = window.AudioContext;
  window.AudioContext = class extends Original {
    constructor(...args) {
      super(...args);
      log.contexts += 1;
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when, offset, duration) {
    log.started.push({ node: this, loop: this.loop, loopStart: this.loopStart, loopEnd: this.loopEnd, offset: offset ?? 0,
      length: this.buffer?.duration ?? 0 });
    return start.call(this, when, offset, duration);
  };
  const stop = AudioBufferSourceNode.prototype.stop;
  AudioBufferSourceNode.prototype.stop = function (...args) {
    log.stopped.push({ loop: this.loop });
    return stop.apply(this, args);
  };
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    log.media += 1;
    return play.call(this);
  };
}

const audio = (page) =>
  page.evaluate(() => ({
    contexts: window.__audio.contexts,
    media: window.__audio.media,
    started: window.__audio.started.map(({ node, ...rest }) => rest),
    stopped: window.__audio.stopped,
  }));

test('no sound before the first input; then the music loops without a seam and follows its switch', async () => {
  const page = await newPage();
  await page.addInitScript(instrumentAudio);
  // A running game whose ship docks within a day: changes that have cues.
  const sailing = await gameAfter([
    { type: 'found', home: 'lumeth', name: 'Aurelia' },
    { type: 'sail', shipId: 's1', to: 'varenne' },
    { type: 'speed', speed: 3 },
  ]);
  await openWithSave(page, server.url, '/game', sailing);
  await waitForStored(page, HOUR, (hour) => Number(hour) >= 6, 'hours to pass');
  assert.deepEqual(await audio(page), { contexts: 0, media: 0, started: [], stopped: [] });

  await page.mouse.click(5, 5);
  await page.waitForFunction(() => window.__audio.started.some((s) => s.loop), null, { timeout: 15000 });
  const music = (await audio(page)).started.find((s) => s.loop);
  assert.ok(music.loopEnd > music.loopStart + 200, 'the whole tune loops');
  assert.ok(music.offset >= music.loopStart && music.offset < music.loopEnd);

  // Around the loop point the music runs on as it does anywhere else.
  const seam = await page.evaluate(() => {
    const { node, loopStart, loopEnd } = window.__audio.started.find((s) => s.loop);
    const data = node.buffer.getChannelData(0);
    const rate = node.buffer.sampleRate;
    const start = Math.round(loopStart * rate);
    const end = Math.round(loopEnd * rate);
    const played = [...data.subarray(end - 2048, end), ...data.subarray(start, start + 2048)];
    const steps = (xs) => xs.slice(1).map((x, i) => Math.abs(x - xs[i]));
    const ordinary = steps([...data.subarray(start, start + rate)]).sort((a, b) => a - b);
    const seamStep = Math.abs(data[start] - data[end - 1]);
    // Where the decoder kept the encoded run-in and run-out, the samples on
    // both sides of each loop point are the same music.
    let mismatch = null;
    if (start >= 1024 && end + 1024 <= data.length) {
      let diff = 0;
      let level = 0;
      for (let i = -1024; i < 1024; i++) {
        diff += (data[start + i] - data[end + i]) ** 2;
        level += data[start + i] ** 2;
      }
      mismatch = Math.sqrt(diff / level);
    }
    return { seamStep, p99: ordinary[Math.floor(ordinary.length * 0.99)], largestAtSeam: Math.max(...steps(played)), mismatch };
  });
  if (process.env.QM_SHOW_SEAM) console.log(seam);
  assert.ok(seam.seamStep <= seam.p99, `seam step ${seam.seamStep} against ordinary ${seam.p99}`);
  if (seam.mismatch !== null) assert.ok(seam.mismatch < 0.1, `the run-in matches the run-out (${seam.mismatch})`);

  const panel = page.getByRole('group', { name: 'Sound' });
  const musicButton = panel.getByRole('button', { name: 'Music' });
  assert.equal(await musicButton.getAttribute('aria-pressed'), 'true');
  await page.waitForTimeout(400);
  await musicButton.click();
  assert.equal(await musicButton.getAttribute('aria-pressed'), 'false');
  assert.equal(await musicButton.getAttribute('title'), 'Music off');
  assert.match(await musicButton.getAttribute('class'), /\bwood-dark\b/);
  assert.equal(await stored(page, SOUND), '{"music":false,"sfx":true}');
  let log = await audio(page);
  assert.equal(log.stopped.filter((s) => s.loop).length, 1, 'paused');

  await musicButton.click();
  await page.waitForFunction(() => window.__audio.started.filter((s) => s.loop).length === 2);
  log = await audio(page);
  const resumed = log.started.filter((s) => s.loop)[1];
  assert.ok(resumed.offset > music.offset + 0.3, 'resumed where it paused');
  assert.equal(log.contexts, 1);
  assert.equal(log.media, 0, 'no media elements');
  const taps = log.started.filter((s) => !s.loop).length;
  assert.ok(taps >= 2, 'a tap for each click on a button');

  // With sound effects off a click on a button plays nothing.
  await panel.getByRole('button', { name: 'Sound effects' }).click();
  const before = (await audio(page)).started.length;
  await musicButton.click();
  await page.waitForTimeout(300);
  assert.equal((await audio(page)).started.length, before);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the tap sounds for a pointer’s click on a button, not for a key that presses it', async () => {
  const page = await newPage();
  await page.addInitScript(instrumentAudio);
  // Paused: no change of the world sounds meanwhile.
  await openWithSave(page, server.url, '/game', await gameAfter([{ type: 'found', home: 'lumeth', name: 'Aurelia' }, { type: 'speed', speed: 0 }]));
  const cues = () => page.evaluate(() => window.__audio.started.filter((s) => !s.loop).length);
  const effects = page.getByRole('group', { name: 'Sound' }).getByRole('button', { name: 'Sound effects' });
  await page.mouse.click(5, 5);
  await page.getByRole('group', { name: 'Sound' }).getByRole('button', { name: 'Music' }).click();
  await page.waitForFunction(() => window.__audio.started.some((s) => !s.loop), null, { timeout: 15000 });
  const afterClick = await cues();
  await effects.focus();
  await page.keyboard.press('Enter'); // sound effects off, by key
  await page.keyboard.press('Enter'); // and on again
  await page.waitForFunction(() => document.querySelector('[aria-label="Sound effects"]')?.getAttribute('aria-pressed') === 'true');
  // A pointer's click taps once more; a tap of the keys would have come before it.
  await effects.click();
  await page.waitForFunction((count) => window.__audio.started.filter((s) => !s.loop).length > count, afterClick);
  assert.equal(await cues(), afterClick + 1, 'no tap for the keys');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('storage that throws on every call leaves the game playable', async () => {
  const page = await newPage();
  await page.addInitScript(() => {
    window.__writes = [];
    const refuse = () => {
      throw new DOMException('The storage is not available.', 'SecurityError');
    };
    for (const name of ['getItem', 'removeItem', 'key', 'clear']) Storage.prototype[name] = refuse;
    Storage.prototype.setItem = (key, value) => {
      window.__writes.push([key, value]);
      refuse();
    };
  });
  await page.addInitScript(instrumentAudio);
  await page.goto(new URL('/game', server.url).href);
  await page.waitForSelector('#app[data-ready="true"]');
  await page.keyboard.press('3');
  const lastDay = () =>
    page.evaluate(() => {
      const saves = window.__writes.filter(([key]) => key === 'quaymark.save.v2');
      return saves.length ? JSON.parse(saves.at(-1)[1]).day : null;
    });
  const deadline = Date.now() + 10000;
  while (!((await lastDay()) > 32) && Date.now() < deadline) await page.waitForTimeout(50);
  assert.ok((await lastDay()) > 32, 'days pass in memory');

  const musicButton = page.getByRole('group', { name: 'Sound' }).getByRole('button', { name: 'Music' });
  await musicButton.click();
  assert.equal(await musicButton.getAttribute('aria-pressed'), 'false');
  assert.ok((await page.evaluate(() => window.__writes.some(([key]) => key === 'quaymark.sound.v1'))));
  assert.equal((await audio(page)).contexts, 1, 'sound unlocked by the click');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a full storage: told once that the voyage is not saved, play goes on, and the notice goes with the next save', async () => {
  const page = await newPage();
  await page.addInitScript(() => {
    window.__quaymarkBench = true;
    window.__full = false;
    window.__told = 0;
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.__full) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
    new MutationObserver((records) => {
      for (const record of records)
        for (const node of record.addedNodes) if (node.classList?.contains('toast-standing')) window.__told += 1;
    }).observe(document, { childList: true, subtree: true });
  });
  await openWithSave(page, server.url, '/game', await founded());
  const kept = await savedGame(page);
  const notice = page.locator('.toast-standing');
  const dayInPlay = () => page.evaluate(() => window.__quaymarkRuntime.engine.call('session.fields', { fields: ['day'] }).day);

  await page.evaluate(() => (window.__full = true));
  await page.keyboard.press('3');
  await notice.waitFor();
  assert.equal(await notice.textContent(),
    'Your voyage could not be saved on this device. Play goes on, and it will be saved once the device has room.');
  assert.equal(await notice.getAttribute('role'), 'alert');
  await page.waitForFunction((day) => window.__quaymarkRuntime.engine.call('session.fields', { fields: ['day'] }).day > day + 2,
    kept.day);
  assert.deepEqual(await savedGame(page), kept, 'nothing was written');
  assert.equal(await page.evaluate(() => window.__told), 1, 'told once over days of failed saves');

  await page.evaluate(() => (window.__full = false));
  await page.keyboard.press(' ');
  await notice.waitFor({ state: 'detached' });
  const saved = await savedGame(page);
  assert.equal(saved.speed, 0);
  assert.equal(saved.day, await dayInPlay(), 'the voyage as played is saved');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
