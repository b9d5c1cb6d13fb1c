// A recording made through the page replays natively to the same game: the
// page's engine facade keeps every request (window.__quaymarkRecord, set by an
// init script), a few things are played on the running clock, and
// `quaymark-engine --replay` on that recording prints the page's digest.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { gameAfter, openWithSave } from '../support/game.mjs';

const ENGINE = process.env.QM_NATIVE_ENGINE ?? 'build/api/quaymark-engine';

/** Polls `read` until `done` holds for what it gives, and gives that. */
async function until(read, done, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const value = await read();
    if (done(value)) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((settled) => setTimeout(settled, 20));
  }
}

test('a recording made in the page replays natively to the page’s digest', async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.__quaymarkRecord = [];
    window.__quaymarkClockScale = 50;
    window.__quaymarkBench = true;
  });
  const game = await gameAfter([{ type: 'found', home: 'lumeth', name: 'Aurelia' }]);
  await openWithSave(page, server.url, '/game/market', game, 6);
  await page.waitForFunction(() => window.__quaymarkRuntime !== undefined);
  const day = () => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2')).day);

  // A purchase through the page's own dispatcher, a day on the clock, a key.
  const buy = { type: 'trade', holder: game.shipId, side: 'buy', good: 'salt', qty: 5 };
  await page.evaluate((action) => window.__quaymarkRuntime.dispatch(action), buy);
  const gold = await page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2')).gold);
  assert.ok(gold < game.gold, 'the purchase was made');
  await page.keyboard.press('3');
  await until(day, (d) => d > game.day, 'a day to pass');
  await page.keyboard.press(' ');
  await until(
    () => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2')).speed),
    (speed) => speed === 0,
    'the pause',
  );

  const { recording, digest } = await page.evaluate(() => {
    const recording = window.__quaymarkRecord.slice();
    return { recording, digest: window.__quaymarkRuntime.engine.call('voyages.digest', {}).digest };
  });
  assert.ok(recording.some((request) => request.includes('"method":"runtime.hourElapsed"')), 'the clock is in it');
  const dir = mkdtempSync(join(tmpdir(), 'qm-replay-'));
  try {
    const file = join(dir, 'page.requests');
    writeFileSync(file, recording.join('\n') + '\n');
    const printed = execFileSync(ENGINE, ['--replay', file], { encoding: 'utf8' }).trim();
    assert.equal(printed, `digest ${digest}`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});
