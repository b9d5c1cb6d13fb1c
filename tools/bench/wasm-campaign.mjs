#!/usr/bin/env node
// Times whole scripted campaigns in the WebAssembly engine the pages load,
// under Node: node tools/bench/wasm-campaign.mjs [runs] [seeds...]
// For each seed: the full campaign through the JSON calls, and the rules'
// own share (the campaign's actions replayed straight through the reducer,
// timed as the difference between a call with replays and one without).
import { performance } from 'node:perf_hooks';
import { loadWasm } from '../../tests/support/engines.mjs';

const runs = Number(process.argv[2] ?? 10);
const seeds = process.argv.slice(3).map(Number);
if (seeds.length === 0) seeds.push(1, 2, 3);

const call = await loadWasm();
const campaign = (seed, replays = 0) =>
  JSON.parse(call(JSON.stringify({ id: 1, method: 'campaign', params: { seed, replays } }))).result;
campaign(seeds[0]); // warm up the compiled module

for (const seed of seeds) {
  const times = [];
  let summary;
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    summary = campaign(seed);
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`seed ${seed}: campaign through JSON calls median ${median.toFixed(2)} ms, best ${times[0].toFixed(2)} ms over ${runs} runs ` +
    `(day ${summary.day}, ${summary.status}, ${summary.calls} calls)`);
  // The replays' share: a campaign with R replays less one without, each the
  // median of a few runs so the campaign's own noise cancels out.
  const timed = (replays) => {
    const t = [];
    let answer;
    for (let i = 0; i < 5; i++) {
      const start = performance.now();
      answer = campaign(seed, replays);
      t.push(performance.now() - start);
    }
    t.sort((a, b) => a - b);
    return { ms: t[2], answer };
  };
  const without = timed(0);
  const withReplays = timed(runs);
  const replayed = withReplays.answer;
  const perReplay = (withReplays.ms - without.ms) / runs;
  console.log(`seed ${seed}: campaign through the reducer ${perReplay.toFixed(2)} ms per campaign (${replayed.actions} actions, day ${replayed.day})`);
}
