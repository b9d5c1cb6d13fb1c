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
 * The scripted merchant's campaign for `seed` up to `fraction` of its actions,
 * and the history the runtime writes beside it: the game and the history's
 * stored text. The actions go through the session (recorded, without the
 * runtime's effects, which would cost a second per hundred); the last ones
 * through the runtime, until it writes the history down.
 */
export async function campaignGame(seed, fraction = 1) {
  const { actions } = await engineCall('campaign.actions', { seed });
  const { history: key } = await engineCall('runtime.storageKeys');
  await engineCall('session.new', { seed });
  let at = Math.floor(actions.length * fraction);
  for (let i = 0; i < at; i++) await engineCall('session.dispatch', { action: actions[i] });
  for (; at < actions.length; at++) {
    const { effects } = await engineCall('runtime.dispatch', { action: actions[at], now: at });
    const written = effects.find((effect) => effect.type === 'save' && effect.key === key);
    if (written) return { state: await engineCall('session.state'), history: written.value };
  }
  throw new Error(`the campaign for seed ${seed} never wrote its history after ${fraction} of its actions`);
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
