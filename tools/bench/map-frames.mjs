#!/usr/bin/env node
// Frames a second on the map screen in headless Chromium: while ships sail at
// the fastest speed (gliding hour to hour, wakes and lane dashes running), and
// while the player drags the chart. Needs a built page (tools/build.sh web).
//
// On a busy machine the frame rate says more about the neighbours than about
// the page, so the processor time the browser spent per frame is given too
// (all its processes: page, compositor, raster): at 60 frames a second there
// are 16.7 ms per frame, on each core.
// Usage: node tools/bench/map-frames.mjs [seconds per phase, default 6]
import { readdirSync, readFileSync } from 'node:fs';
import { launchBrowser, startServer } from '../../tests/support/browser.mjs';
import { engineCall, gameAfter, openWithSave } from '../../tests/support/game.mjs';

const seconds = Number(process.argv[2] ?? 6);

/** A fleet of four, three of them at sea on different lanes, at speed 3. */
async function sailingFleet() {
  let state = await gameAfter([{ type: 'found', home: 'lumeth', name: 'Aurelia' }], { seed: 1404 });
  const first = state.ships[0];
  state.ships = ['Aurelia', 'Gull', 'Tern', 'Heron'].map((name, i) => ({ ...first, id: `s${i + 1}`, name }));
  for (const [shipId, to] of [['s2', 'kesh'], ['s3', 'ember'], ['s4', 'jadeport']]) {
    ({ state } = await engineCall('reduce', { state, action: { type: 'sail', shipId, to } }));
  }
  return { ...state, speed: 3, resume: 3 };
}

const TICK_MS = 10; // Linux reports process times in hundredths of a second.

/** Processor time, in ms, of every process started under this one (the browser and its children). */
function browserCpuMs() {
  const parents = new Map();
  const times = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      times.set(Number(entry), (Number(fields[11]) + Number(fields[12])) * TICK_MS);
    } catch {
      // The process ended while we looked.
    }
  }
  let total = 0;
  for (const [pid, ms] of times) {
    for (let at = parents.get(pid); at !== undefined && at > 1; at = parents.get(at)) {
      if (at === process.pid) {
        total += ms;
        break;
      }
    }
  }
  return total;
}

/** Counts animation frames for `ms` while `during` runs; gives frames a second, the longest gap and processor time per frame. */
async function frames(page, ms, during) {
  const cpuBefore = browserCpuMs();
  await page.evaluate((length) => {
    const w = window;
    w.__frames = { count: 0, worst: 0, done: false };
    let last = performance.now();
    const end = last + length;
    const step = (now) => {
      w.__frames.count += 1;
      w.__frames.worst = Math.max(w.__frames.worst, now - last);
      last = now;
      if (now < end) requestAnimationFrame(step);
      else w.__frames.done = true;
    };
    requestAnimationFrame(step);
  }, ms);
  await during?.();
  await page.waitForFunction(() => window.__frames.done, null, { timeout: ms + 10000 });
  const { count, worst } = await page.evaluate(() => window.__frames);
  return { fps: (count / ms) * 1000, worstFrameMs: worst, cpuPerFrame: (browserCpuMs() - cpuBefore) / count };
}

const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  await openWithSave(page, server.url, '/game/map', await sailingFleet(), 6);
  await page.waitForSelector('.world-screen .vessel', { state: 'attached' });
  await page.waitForTimeout(1000);

  const sailing = await frames(page, seconds * 1000);
  // The drag is played inside the page, one pointer move per frame as a real
  // mouse sends them, so that the count is the page's own cost and not the
  // round trips of the test driver.
  const drag = await frames(page, seconds * 1000, () =>
    page.evaluate((length) => {
      const map = document.querySelector('.map-viewport');
      const box = map.getBoundingClientRect();
      const x = box.left + box.width / 2;
      const y = box.top + box.height / 2;
      const at = (dx, dy) => ({ clientX: x + dx, clientY: y + dy, pointerType: 'mouse', button: 0, bubbles: true });
      map.dispatchEvent(new PointerEvent('pointerdown', at(0, 0)));
      const start = performance.now();
      return new Promise((done) => {
        const step = (now) => {
          const t = ((now - start) / 1000) * Math.PI;
          window.dispatchEvent(new PointerEvent('pointermove', at(240 * Math.sin(t), 120 * Math.sin(t / 2))));
          if (now - start < length) requestAnimationFrame(step);
          else {
            window.dispatchEvent(new PointerEvent('pointerup', at(0, 0)));
            done();
          }
        };
        requestAnimationFrame(step);
      });
    }, seconds * 1000 - 100),
  );
  const dragged = await page.evaluate(() => document.querySelector('.map-scroll').scrollLeft);
  const moved = await page.evaluate(() => document.querySelectorAll('.vessel.sailing').length);
  console.log(`ships sailing: ${moved}`);
  const line = (what, f) =>
    `${what}${f.fps.toFixed(1)} frames/s, longest frame ${f.worstFrameMs.toFixed(1)} ms, browser processor time ${f.cpuPerFrame.toFixed(1)} ms a frame`;
  console.log(line('while ships sail: ', sailing));
  console.log(`${line('while dragging:   ', drag)} (map scrolled to x ${dragged})`);
} finally {
  await browser.close();
  server.stop();
}
