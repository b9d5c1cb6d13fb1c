// A monkey player, 60 s in all: random clicks, keys, typing, lists, going
// back and forth, reloads, dialogs and hours passing, from a fresh voyage and
// from two late-game saves of the scripted merchant's campaign. No page or
// console error, the stored save always loads in the engine, the frame is
// never blank, and the heap and the WebAssembly memory stay bounded.
// QM_MONKEY_SEED replays a run; node tools/stress/monkey.mjs plays for half an hour.
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { MONKEY_LIMITS, monkeyStarts, playFrom, runFigures } from '../support/monkey.mjs';

const seed = Number(process.env.QM_MONKEY_SEED ?? Date.now() % 1000000);

test(`a monkey plays for a minute and breaks nothing (seed ${seed})`, async () => {
  console.log(`monkey seed ${seed} (QM_MONKEY_SEED=${seed} replays it)`);
  for (const [i, start] of (await monkeyStarts()).entries()) {
    const run = await playFrom(browser, start, {
      url: server.url,
      seed: seed + i,
      ms: 20000,
      minMoves: 40,
      limits: MONKEY_LIMITS,
    });
    console.log(`  ${start.name}: ${runFigures(run)}`);
  }
});
