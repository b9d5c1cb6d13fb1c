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

/**
 * The scripted merchant's campaign for `seed`, played through the runtime as
 * the page plays it up to `fraction` of its actions: the game and the history
 * the runtime wrote beside it (its stored text).
 */
export async function campaignGame(seed, fraction = 1) {
  const { actions } = await engineCall('campaign.actions', { seed });
  const { history: key } = await engineCall('runtime.storageKeys');
  await engineCall('session.new', { seed });
  let history = null;
  const until = Math.floor(actions.length * fraction);
  for (let i = 0; i < until; i++) {
    const { effects } = await engineCall('runtime.dispatch', { action: actions[i], now: i });
    for (const effect of effects) if (effect.type === 'save' && effect.key === key) history = effect.value;
  }
  return { state: await engineCall('session.state'), history };
}

/**
 * Opens `path` with `state` as the saved voyage (and `hour`, when given)
 * already in storage, and any `stored` texts by their keys beside it.
 */
export async function openWithSave(page, baseUrl, path, state, hour, stored = {}) {
  await page.addInitScript(
    ([save, savedHour, more]) => {
      // Only on the first load, so that reloads see what the game saved since.
      if (sessionStorage.getItem('qm-test-seeded')) return;
      sessionStorage.setItem('qm-test-seeded', '1');
      localStorage.setItem('quaymark.save.v2', save);
      if (savedHour !== null) localStorage.setItem('quaymark.save.v2.hour', String(savedHour));
      for (const [key, value] of Object.entries(more)) localStorage.setItem(key, value);
    },
    [JSON.stringify(state), hour ?? null, stored],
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
