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
  console.log(`seed ${seed}: full campaign median ${median.toFixed(2)} ms, best ${times[0].toFixed(2)} ms over ${runs} runs ` +
    `(day ${summary.day}, ${summary.status}, ${summary.calls} calls)`);
  const base = performance.now();
  campaign(seed, 1);
  const one = performance.now() - base;
  const start = performance.now();
  const replayed = campaign(seed, runs + 1);
  const perReplay = (performance.now() - start - one) / runs;
  console.log(`seed ${seed}: reducer replay ${perReplay.toFixed(2)} ms per campaign (${replayed.actions} actions, day ${replayed.day})`);
}
