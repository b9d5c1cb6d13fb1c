// Games for browser tests: made and changed by the WebAssembly engine in
// Node, then handed to the page as its saved voyage.
import { loadWasm } from './engines.mjs';

let callEngine;

/** One engine call; throws on an error answer. */
export async function engineCall(method, params = {}) {
  callEngine ??= await loadWasm();
  const answer = JSON.parse(callEngine(JSON.stringify({ id: 1, method, params })));
  if (answer.error) throw new Error(`${method}: ${answer.error.message}`);
  return answer.result;
}

/** A new game (newGame params) with each action applied in turn; refused actions fail the test. */
export async function gameAfter(actions = [], params = { seed: 7 }) {
  let state = await engineCall('newGame', params);
  for (const action of actions) {
    const { state: next, changed } = await engineCall('reduce', { state, action });
    if (!changed) throw new Error(`refused: ${JSON.stringify(action)}`);
    state = next;
  }
  return state;
}

/** Opens `path` with `state` as the saved voyage (and `hour`, when given) already in storage. */
export async function openWithSave(page, baseUrl, path, state, hour) {
  await page.addInitScript(
    ([save, savedHour]) => {
      // Only on the first load, so that reloads see what the game saved since.
      if (sessionStorage.getItem('qm-test-seeded')) return;
      sessionStorage.setItem('qm-test-seeded', '1');
      localStorage.setItem('quaymark.save.v2', save);
      if (savedHour !== null) localStorage.setItem('quaymark.save.v2.hour', String(savedHour));
    },
    [JSON.stringify(state), hour ?? null],
  );
  await page.goto(new URL(path, baseUrl).href);
  await page.waitForSelector('#app[data-ready="true"]');
  // Laid out in the game's own faces: while they load, the fallback's wider
  // letters can wrap the status bar onto a second row and move what sits below it.
  await page.evaluate(async () => {
    await document.fonts.ready;
    await new Promise((settled) => requestAnimationFrame(() => settled()));
  });
}
