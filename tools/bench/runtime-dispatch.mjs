#!/usr/bin/env node
// Times the runtime in the built pages (dist/web) in headless Chromium:
//   node tools/bench/runtime-dispatch.mjs [seed]
// 1. A player's dispatch: the scripted merchant's whole campaign replayed
//    through the page's own dispatcher (the engine applies the action, the
//    save text is written to localStorage, the effects are handed back and
//    performed), each action timed; p50/p99 over the last 2,000 actions (the
//    largest saves) and over the whole campaign.
// 2. A clock firing: a mid-campaign game running on the clock, each firing
//    timed, the day's tick apart from the other hours.
// The pages are served cross-origin isolated so that performance.now() is
// precise to microseconds rather than a tenth of a millisecond.
import { launchBrowser, startServer } from '../../tests/support/browser.mjs';

const seed = Number(process.argv[2] ?? 1);
const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.route('**/*', async (route) => {
    const response = await route.fetch();
    await route.fulfill({
      response,
      headers: { ...response.headers(), 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' },
    });
  });
  await page.addInitScript(() => {
    window.__quaymarkBench = true;
  });
  await page.goto(new URL('/game', server.url).href);
  await page.waitForFunction(() => window.__quaymarkRuntime !== undefined);

  const result = await page.evaluate((campaignSeed) => {
    const { engine, dispatch, fireClock } = window.__quaymarkRuntime;
    const stats = (times) => {
      const sorted = [...times].sort((a, b) => a - b);
      const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
      return { n: sorted.length, p50: at(0.5), p99: at(0.99), max: sorted.at(-1) };
    };
    const actions = engine.call('campaign.actions', { seed: campaignSeed }).actions;
    dispatch({ type: 'reset', seed: campaignSeed });
    const times = [];
    const kinds = {};
    let middle = null;
    for (const [i, action] of actions.entries()) {
      const start = performance.now();
      dispatch(action);
      times.push(performance.now() - start);
      if (i === Math.floor(actions.length / 2)) middle = localStorage.getItem('quaymark.save.v2');
      if (i >= actions.length - 2000) kinds[action.type] = (kinds[action.type] ?? 0) + 1;
    }
    const saveSize = localStorage.getItem('quaymark.save.v2').length;
    const finalGame = engine.call('session.fields', { fields: ['day', 'status'] });

    // The clock on the mid-campaign game, sped up and answered like a player.
    dispatch({ type: 'load', state: JSON.parse(middle) });
    const ticks = [];
    const hours = [];
    for (let day = 0; day < 30; day++) {
      for (let firing = 0; firing < 24; firing++) {
        const game = engine.call('session.fields', { fields: ['events', 'decree', 'speed', 'status'] });
        if (game.status !== 'playing') break;
        for (const event of game.events)
          dispatch({ type: 'event', choice: event.kind === 'storm' ? 'shelter' : event.kind === 'pirates' ? 'flee' : 'ok' });
        if (game.decree && !game.decree.seen) dispatch({ type: 'decreeSeen' });
        if (engine.call('session.fields', { fields: ['speed'] }).speed === 0) dispatch({ type: 'speed', speed: 3 });
        const hour = engine.call('runtime.info', {}).hour;
        const start = performance.now();
        fireClock();
        (hour === 23 ? ticks : hours).push(performance.now() - start);
      }
    }
    dispatch({ type: 'speed', speed: 0 });
    return {
      isolated: crossOriginIsolated,
      actions: actions.length,
      finalGame,
      saveSize,
      middleSize: middle.length,
      kinds,
      last2000: stats(times.slice(-2000)),
      all: stats(times),
      ticks: stats(ticks),
      hours: stats(hours),
    };
  }, seed);

  const ms = (s) => `p50 ${s.p50.toFixed(3)} ms, p99 ${s.p99.toFixed(3)} ms, max ${s.max.toFixed(3)} ms over ${s.n}`;
  console.log(`seed ${seed}: ${result.actions} actions, campaign ends day ${result.finalGame.day} (${result.finalGame.status}); ` +
    `timer precision ${result.isolated ? 'fine (cross-origin isolated)' : 'coarse'}`);
  console.log(`save text: ${result.middleSize} characters mid-campaign, ${result.saveSize} at the end`);
  console.log(`dispatch, last 2,000 actions: ${ms(result.last2000)}`);
  console.log(`  (mix: ${Object.entries(result.kinds).map(([k, n]) => `${k} ${n}`).join(', ')})`);
  console.log(`dispatch, whole campaign:     ${ms(result.all)}`);
  console.log(`clock firing with the tick:   ${ms(result.ticks)}`);
  console.log(`clock firing, other hours:    ${ms(result.hours)}`);
} finally {
  await browser.close();
  server.stop();
}
