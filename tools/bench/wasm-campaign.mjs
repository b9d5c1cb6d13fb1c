#!/usr/bin/env node
// Times whole scripted campaigns in the WebAssembly engine the pages load,
// under Node: node tools/bench/wasm-campaign.mjs [runs] [seeds...]
import { performance } from 'node:perf_hooks';
import { loadWasm } from '../../tests/support/engines.mjs';

const runs = Number(process.argv[2] ?? 10);
const seeds = process.argv.slice(3).map(Number);
if (seeds.length === 0) seeds.push(1, 2, 3);

const call = await loadWasm();
const campaign = (seed) => JSON.parse(call(JSON.stringify({ id: 1, method: 'campaign', params: { seed } }))).result;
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
  console.log(`seed ${seed}: median ${median.toFixed(2)} ms, best ${times[0].toFixed(2)} ms over ${runs} runs ` +
    `(day ${summary.day}, ${summary.status}, ${summary.calls} calls)`);
}
