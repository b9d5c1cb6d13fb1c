#!/usr/bin/env node
// Times the runtime in the built pages (dist/web) in headless Chromium:
//   node tools/bench/runtime-dispatch.mjs [seed] [runs]
// 1. A player's dispatch: the scripted merchant's whole campaign replayed
//    through the page's own dispatcher (the engine applies the action, the
//    save text is written to localStorage, the effects are handed back and
//    performed), every action timed; p50/p99 over the last 2,000 actions
//    (mixed, with the largest saves) and over the whole campaign.
// 2. A clock firing: a mid-campaign game running on the clock, each firing
//    timed, the day's tick apart from the other hours.
// The campaign is replayed `runs` times (default 3). Figures are given as
// measured in the first run, and as each action's best of all runs, which
// leaves out the moments another process had the processor (this machine is
// shared). The pages are served cross-origin isolated so that
// performance.now() is precise to microseconds rather than a tenth of a
// millisecond.
import { launchBrowser, startServer } from '../../tests/support/browser.mjs';

const seed = Number(process.argv[2] ?? 1);
const runs = Number(process.argv[3] ?? 3);
const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.route('**/*', async (route) => {
    // Only the pages themselves: the online service is not part of a dispatch.
    if (!route.request().url().startsWith(server.url)) return route.abort();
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

  const result = await page.evaluate(
    async ([campaignSeed, repeats]) => {
      const { engine, dispatch, fireClock } = window.__quaymarkRuntime;
      // Back to the event loop between actions, as between a player's clicks:
      // the browser finishes its side of each storage write there. (Thousands
      // of writes inside one task pile up unacknowledged and slow everything.)
      const channel = new MessageChannel();
      const yieldToBrowser = () =>
        new Promise((resolve) => {
          channel.port1.onmessage = () => resolve();
          channel.port2.postMessage(null);
        });
      const stats = (times) => {
        const sorted = [...times].sort((a, b) => a - b);
        const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
        return { n: sorted.length, p50: at(0.5), p99: at(0.99), max: sorted.at(-1) };
      };
      const best = (series) => series[0].map((_, i) => Math.min(...series.map((times) => times[i])));

      // Where a dispatch's time goes: the engine (request, WebAssembly, the
      // answer and the save text read back) and the storage write.
      let inEngine = 0;
      let inStorage = 0;
      const timed = (run) => {
        const start = performance.now();
        try {
          return run();
        } finally {
          inEngine += performance.now() - start;
        }
      };
      const call = engine.call.bind(engine);
      const asideText = engine.asideText.bind(engine);
      engine.call = (method, params) => timed(() => call(method, params));
      engine.asideText = () => timed(asideText);
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        const start = performance.now();
        try {
          return setItem.call(this, key, value);
        } finally {
          inStorage += performance.now() - start;
        }
      };

      const actions = call('campaign.actions', { seed: campaignSeed }).actions;
      const totals = [];
      const engines = [];
      const storages = [];
      let middle = null;
      for (let run = 0; run < repeats; run++) {
        dispatch({ type: 'reset', seed: campaignSeed });
        const total = [];
        const inside = [];
        const stored = [];
        for (const [i, action] of actions.entries()) {
          inEngine = 0;
          inStorage = 0;
          const start = performance.now();
          dispatch(action);
          total.push(performance.now() - start);
          inside.push(inEngine);
          stored.push(inStorage);
          await yieldToBrowser();
          if (i === Math.floor(actions.length / 2)) middle = localStorage.getItem('quaymark.save.v2');
        }
        totals.push(total);
        engines.push(inside);
        storages.push(stored);
      }
      delete engine.call;
      delete engine.asideText;
      Storage.prototype.setItem = setItem;
      const kinds = {};
      for (const action of actions.slice(-2000)) kinds[action.type] = (kinds[action.type] ?? 0) + 1;
      const saveSize = localStorage.getItem('quaymark.save.v2').length;
      const finalGame = engine.call('session.fields', { fields: ['day', 'status'] });

      // The clock on the mid-campaign game, answered like a player.
      // The same game answered the same way gives the same firings each run.
      const firings = [];
      for (let run = 0; run < repeats; run++) {
        const times = [];
        firings.push(times);
        dispatch({ type: 'load', state: JSON.parse(middle) });
        for (let day = 0; day < 10; day++) {
          for (let firing = 0; firing < 24; firing++) {
            const game = engine.call('session.fields', { fields: ['events', 'decree', 'status'] });
            if (game.status !== 'playing') break;
            for (const event of game.events)
              dispatch({ type: 'event', choice: event.kind === 'storm' ? 'shelter' : event.kind === 'pirates' ? 'flee' : 'ok' });
            if (game.decree && !game.decree.seen) dispatch({ type: 'decreeSeen' });
            if (engine.call('session.fields', { fields: ['speed'] }).speed === 0) dispatch({ type: 'speed', speed: 3 });
            const hour = engine.call('runtime.info', {}).hour;
            const start = performance.now();
            fireClock();
            times.push([hour === 23, performance.now() - start]);
            await yieldToBrowser();
          }
        }
      }
      const clock = (tick, series) =>
        stats(series.filter(([isTick]) => isTick === tick).map(([, time]) => time));
      const bestFirings = firings[0].map(([isTick], i) => [isTick, Math.min(...firings.map((times) => times[i][1]))]);
      dispatch({ type: 'speed', speed: 0 });
      const last = (series) => series.map((times) => times.slice(-2000));
      return {
        isolated: crossOriginIsolated,
        actions: actions.length,
        finalGame,
        saveSize,
        middleSize: middle.length,
        kinds,
        perRun: last(totals).map(stats),
        measured: {
          last2000: stats(last(totals)[0]),
          engine: stats(last(engines)[0]),
          storage: stats(last(storages)[0]),
          all: stats(totals[0]),
        },
        best: {
          last2000: stats(best(last(totals))),
          engine: stats(best(last(engines))),
          storage: stats(best(last(storages))),
          all: stats(best(totals)),
        },
        clock: {
          measured: { ticks: clock(true, firings[0]), hours: clock(false, firings[0]) },
          best: { ticks: clock(true, bestFirings), hours: clock(false, bestFirings) },
        },
      };
    },
    [seed, runs],
  );

  const ms = (s) => `p50 ${s.p50.toFixed(3)} ms, p99 ${s.p99.toFixed(3)} ms, max ${s.max.toFixed(3)} ms (${s.n})`;
  console.log(`seed ${seed}: ${result.actions} actions, campaign ends day ${result.finalGame.day} (${result.finalGame.status}); ` +
    `timer ${result.isolated ? 'precise (cross-origin isolated)' : 'coarse'}; ${runs} runs`);
  console.log(`save text: ${result.middleSize} characters mid-campaign, ${result.saveSize} at the end`);
  console.log(`last 2,000 actions: ${Object.entries(result.kinds).map(([k, n]) => `${k} ${n}`).join(', ')}`);
  console.log(`dispatch, last 2,000 actions, each run as measured (the first also warms the page's code):`);
  for (const [run, figures] of result.perRun.entries()) console.log(`  run ${run + 1}  ${ms(figures)}`);
  for (const [name, figures, clock] of [
    ['as measured (first run)', result.measured, result.clock.measured],
    [`best of ${runs} runs per action`, result.best, result.clock.best],
  ]) {
    console.log(`${name}:`);
    console.log(`  dispatch, last 2,000 actions   ${ms(figures.last2000)}`);
    console.log(`    in the engine                ${ms(figures.engine)}`);
    console.log(`    in storage                   ${ms(figures.storage)}`);
    console.log(`  dispatch, whole campaign       ${ms(figures.all)}`);
    console.log(`  clock firing with the tick     ${ms(clock.ticks)}`);
    console.log(`  clock firing, other hours      ${ms(clock.hours)}`);
  }
} finally {
  await browser.close();
  server.stop();
}
