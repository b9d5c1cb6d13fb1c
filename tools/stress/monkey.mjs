#!/usr/bin/env node
// The long monkey run: the monkey player of tests/e2e/monkey.test.mjs for
// half an hour (or the minutes given), in legs of five minutes that take
// turns starting from a fresh voyage and from late-game saves, at low
// priority. Prints each leg's moves, heap and WebAssembly memory, and the
// highest of each seen at any check.
//   node tools/stress/monkey.mjs [minutes] [seed]
import os from 'node:os';
import { chromium } from 'playwright-core';
import { chromiumOptions, startServer } from '../../tests/support/browser.mjs';
import { MONKEY_LIMITS, mb, monkeyStarts, playFrom, runFigures } from '../../tests/support/monkey.mjs';

const minutes = Number(process.argv[2] ?? 30);
const seed = Number(process.argv[3] ?? Date.now() % 1000000);
const LEG_MS = Math.min(5, minutes) * 60000;
os.setPriority(10);

console.log(`monkey seed ${seed} (node tools/stress/monkey.mjs ${minutes} ${seed} replays it), ${minutes} min`);
const starts = await monkeyStarts();
const server = await startServer();
const browser = await chromium.launch(chromiumOptions());
const peak = { heap: 0, wasm: 0 };
let moves = 0;
let failed = false;
try {
  const end = Date.now() + minutes * 60000;
  for (let leg = 0; Date.now() < end; leg++) {
    const start = starts[leg % starts.length];
    const run = await playFrom(browser, start, {
      url: server.url,
      seed: seed + leg,
      ms: Math.min(LEG_MS, Math.max(end - Date.now(), 1000)),
      limits: MONKEY_LIMITS,
      onCheck: ({ heap, wasm }) => {
        peak.heap = Math.max(peak.heap, heap);
        peak.wasm = Math.max(peak.wasm, wasm ?? 0);
      },
    });
    moves += run.moves;
    console.log(`leg ${leg + 1} (${start.name}, seed ${run.seed}): ${runFigures(run)}`);
  }
} catch (error) {
  failed = true;
  console.error(error.message);
} finally {
  await browser.close();
  server.stop();
}
console.log(`${failed ? 'FAILED' : 'passed'}: ${moves} moves in all; highest heap ${mb(peak.heap)}, ` +
  `highest WebAssembly memory ${mb(peak.wasm)} (bounds ${mb(MONKEY_LIMITS.heap)} and ${mb(MONKEY_LIMITS.wasm)})`);
process.exit(failed ? 1 : 0);
