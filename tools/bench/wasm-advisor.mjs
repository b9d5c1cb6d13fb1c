#!/usr/bin/env node
// Times the trade advisor in the WebAssembly engine the pages load, under
// Node: node tools/bench/wasm-advisor.mjs [calls per game] [rounds]
// Each game is loaded as the live session (new games of several seeds and the
// committed played games of tests/fuzz/played, their current ship docked at
// her destination when she is at sea) and `adviseTrades` is called on it as
// the market screen calls it: JSON text in, answer text out. Figures: p50,
// p99 and the largest over all timed calls, as measured in the first round
// and as each call's best of all rounds, which leaves out the moments another
// process had the processor (this machine is shared).
import { readFileSync, readdirSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { loadWasm, paths } from '../../tests/support/engines.mjs';

const perGame = Number(process.argv[2] ?? 400);
const rounds = Number(process.argv[3] ?? 5);
const call = await loadWasm();
let id = 0;
const ask = (method, params) => JSON.parse(call(JSON.stringify({ id: ++id, method, params })));

const games = [];
for (const seed of [1404, 1, 2, 3, 7, 11, 99, 2024]) games.push([`new game, seed ${seed}`, () => ask('session.new', { seed })]);
const played = `${paths.root}tests/fuzz/played`;
for (const file of readdirSync(played).filter((f) => f.endsWith('.json')).sort()) {
  const value = JSON.parse(readFileSync(`${played}/${file}`, 'utf8'));
  const ship = value.ships.find((s) => s.id === value.shipId) ?? value.ships[0];
  if (ship?.voyage) {
    ship.port = ship.voyage.to;
    ship.voyage = null;
  }
  games.push([file, () => ask('session.load', { value })]);
}

const request = JSON.stringify({ id: 0, method: 'adviseTrades', params: {} });
const stats = (times) => {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(3);
  return `p50 ${at(0.5)} ms, p99 ${at(0.99)} ms, max ${sorted.at(-1).toFixed(3)} ms`;
};
const firsts = [];
const bests = [];
for (const [name, load] of games) {
  load();
  const first = JSON.parse(call(request)).result;
  if (!first || first.reason !== null) {
    console.log(`${name}: no advice (${first ? first.reason : 'refused'}), not timed`);
    continue;
  }
  for (let i = 0; i < 50; i++) call(request); // warm up
  const series = [];
  for (let r = 0; r < rounds; r++) {
    const times = [];
    for (let i = 0; i < perGame; i++) {
      const start = performance.now();
      call(request);
      times.push(performance.now() - start);
    }
    series.push(times);
  }
  const best = series[0].map((_, i) => Math.min(...series.map((times) => times[i])));
  firsts.push(...series[0]);
  bests.push(...best);
  const run = first.best[0];
  console.log(
    `${name}: best of ${rounds} ${stats(best)}` +
      (run ? ` · first run ${run.qty} ${run.good} to ${run.to}, +${run.profit} in ${run.voyage.days} d` : ' · no paying run'),
  );
}
console.log(`${bests.length} calls, first round: ${stats(firsts)}`);
console.log(`${bests.length} calls, best of ${rounds} rounds: ${stats(bests)}`);
