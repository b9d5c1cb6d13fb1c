#!/usr/bin/env node
// The long session: the scripted merchant's whole campaign replayed in the
// built pages through the page's own dispatcher (each action applied, saved
// to localStorage and rendered on the map screen), at low priority. Measures
// the WebAssembly memory and the JavaScript heap (after a garbage
// collection) once day 1 is over and after every 2,000 actions, and checks
// the end against day 1: memory within 2×, heap within 1.5×.
//   node tools/stress/campaign-replay.mjs [seed] [campaigns]
// With campaigns > 1 the merchant plays that many campaigns of seeds seed,
// seed+1, … one after another in the same page (a new voyage each).
import os from 'node:os';
import { chromium } from 'playwright-core';
import { chromiumOptions, startServer } from '../../tests/support/browser.mjs';
import { engineCall } from '../../tests/support/game.mjs';
import { mb, offline, pageHooks, STANDSTILL, watchErrors } from '../../tests/support/monkey.mjs';

const seed = Number(process.argv[2] ?? 1);
const campaigns = Number(process.argv[3] ?? 1);
const CHUNK = 500;
os.setPriority(10);

// The whole session: each campaign starts from its own new voyage.
const session = [];
for (let c = 0; c < campaigns; c++) {
  session.push({ type: 'reset', seed: seed + c });
  session.push(...(await engineCall('campaign.actions', { seed: seed + c })).actions);
}

const server = await startServer();
const browser = await chromium.launch(chromiumOptions());
let failed = false;
try {
  const context = await browser.newContext({ viewport: { width: 1100, height: 720 } });
  await context.addInitScript(pageHooks, { scale: STANDSTILL, keepSaves: false });
  const origin = new URL(server.url).origin;
  await offline(context, origin);
  const page = await context.newPage();
  const problems = [];
  watchErrors(page, origin, problems);
  const cdp = await context.newCDPSession(page);
  await page.goto(new URL('/game/map', server.url).href);
  await page.waitForSelector('#app[data-ready="true"]');

  // Replays the actions; with `dayOne`, stops once the game is past its first day.
  // Answers how many it replayed and whether it stopped there.
  const replay = (chunk, dayOne) =>
    page.evaluate(
      async ([actions, stopAfterDayOne]) => {
        const { engine, dispatch } = window.__quaymarkRuntime;
        const channel = new MessageChannel();
        const nextTask = () =>
          new Promise((resolve) => {
            channel.port1.onmessage = () => resolve();
            channel.port2.postMessage(null);
          });
        const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
        let first = null;
        for (const [i, action] of actions.entries()) {
          dispatch(action);
          await (i % 25 === 24 ? frame() : nextTask());
          if (!stopAfterDayOne) continue;
          const { day } = engine.call('session.fields', { fields: ['day'] });
          if (action.type !== 'reset') first ??= day;
          if (first !== null && day > first + 1) return { replayed: i + 1, over: true };
        }
        return { replayed: actions.length, over: false };
      },
      [chunk, dayOne],
    );
  const measure = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    const heap = (await cdp.send('Runtime.getHeapUsage')).usedSize;
    const look = await page.evaluate(() => ({
      wasm: window.__wasmMemories.at(-1).buffer.byteLength,
      game: window.__quaymarkRuntime.engine.call('session.fields', { fields: ['day', 'status'] }),
      save: localStorage.getItem('quaymark.save.v2')?.length ?? 0,
    }));
    return { heap, ...look };
  };
  const line = (done, m) =>
    `${String(done).padStart(6)} actions  day ${String(m.game.day).padStart(4)} ${m.game.status.padEnd(8)}  ` +
    `WebAssembly ${mb(m.wasm).padStart(8)}  heap after GC ${mb(m.heap).padStart(8)}  save ${m.save} chars`;

  const started = Date.now();
  console.log(`seed ${seed}, ${campaigns} campaign(s): ${session.length} actions replayed in the page`);
  let done = 0;
  for (let over = false; !over && done < session.length; ) {
    const part = await replay(session.slice(done, done + CHUNK), true);
    done += part.replayed;
    over = part.over;
  }
  const dayOne = await measure();
  console.log(`${line(done, dayOne)}  (day 1 over)`);
  let next = 2000;
  while (done < session.length) {
    done += (await replay(session.slice(done, done + CHUNK), false)).replayed;
    if (done >= next || done >= session.length) {
      console.log(line(done, await measure()));
      next += 2000;
    }
  }
  const end = await measure();
  const wasmRatio = end.wasm / dayOne.wasm;
  const heapRatio = end.heap / dayOne.heap;
  console.log(`replayed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  console.log(`WebAssembly memory: ${mb(dayOne.wasm)} after day 1, ${mb(end.wasm)} at the end (${wasmRatio.toFixed(2)}×, bound 2×)`);
  console.log(`heap after GC:      ${mb(dayOne.heap)} after day 1, ${mb(end.heap)} at the end (${heapRatio.toFixed(2)}×, bound 1.5×)`);
  if (problems.length) console.log(`page errors: ${problems.slice(0, 5).join('; ')}`);
  failed = wasmRatio > 2 || heapRatio > 1.5 || problems.length > 0;
  console.log(failed ? 'FAILED' : 'passed');
} finally {
  await browser.close();
  server.stop();
}
process.exit(failed ? 1 : 0);
