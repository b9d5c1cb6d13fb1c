// A monkey player for the built pages. From a seed it clicks anything on
// screen, presses keys, types into fields, picks options, goes back, forward,
// elsewhere and reloads, answers every dialog and lets game hours pass, and
// between its moves it checks what a player relies on:
//   - no page error and no console error;
//   - every save stored is a game the engine's loader accepts;
//   - the frame is never blank;
//   - the JavaScript heap and the WebAssembly memory stay under their bounds.
// The clock is the monkey's: the page's own timer is slowed to a standstill
// and hours pass only when the monkey fires the clock, so one seed makes the
// same moves on the same screens and a failure replays from its seed.
import { mulberry as random } from '../parity/script.mjs';
import { engineCall } from './game.mjs';

const SAVE = 'quaymark.save.v2';
// The page's clock intervals times 10^4: hours of real time, yet under the
// timers' 2^31 ms ceiling (beyond it a browser fires at once).
export const STANDSTILL = 1e-4;
// Far above what play needs (the runs print their figures) and far below a leak's.
export const MONKEY_LIMITS = { heap: 64 * 1048576, wasm: 64 * 1048576 };

// The game's screens; the runtime's handle is live only on these.
const SCREENS = ['/game', '/game/start', '/game/map', '/game/market', '/game/town', '/game/fleet', '/game/fleet/ship',
  '/game/fleet/shipyard', '/game/dock', '/game/bank', '/game/insurer', '/game/decree', '/game/ledger', '/game/account'];
const ROUTES = ['/', ...SCREENS, '/game/nowhere', '/game/map/'];
const KEYS = ['1', '2', '3', ' ', 'Shift+M', 'b', 't', 'f', 'l', 'd', 'm', 'Escape', 'Enter', 'Tab', 'Shift+Tab',
  'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Backspace', 'Delete', 'Home', 'End', 'PageDown', 'a', 'z', '0',
  '9', 'Control+a', 'Alt+ArrowLeft', 'F5'];
const TEXTS = ['Aurelia', '', '0', '-1', '7', '250', '99999999999', '1e309', 'NaN', '<b>bold</b><script>x()</script>',
  'ŽŸ漢字🚢', '   ', 'x'.repeat(200), '12.5', '٣'];

/**
 * The page hooks the monkey needs, run before the game's own scripts: the
 * standing clock, the runtime's handle, the WebAssembly memory and, with
 * keepSaves, every save written.
 */
export function pageHooks({ scale, keepSaves }) {
  window.__quaymarkClockScale = scale;
  window.__quaymarkBench = true;
  window.__wasmMemories = [];
  // Every save the page manages to write, for the engine to check (drained by each check).
  window.__saves = [];
  const setItem = Storage.prototype.setItem;
  if (keepSaves)
    Storage.prototype.setItem = function (key, value) {
      setItem.call(this, key, value);
      if (key === 'quaymark.save.v2') window.__saves.push(value);
    };
  const keep = (value) => {
    const instance = value instanceof WebAssembly.Instance ? value : value?.instance;
    for (const out of Object.values(instance?.exports ?? {}))
      if (out instanceof WebAssembly.Memory) window.__wasmMemories.push(out);
    return value;
  };
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (...args) => instantiate(...args).then(keep);
  const streaming = WebAssembly.instantiateStreaming;
  if (streaming) WebAssembly.instantiateStreaming = (...args) => streaming(...args).then(keep);
}

/** Every element a player could click, as click points (off-site links left out: they leave the game). */
function clickPoints() {
  const selector = 'button, a[href], input, select, textarea, label, summary, [role], [tabindex], svg g, canvas';
  const points = [];
  for (const el of document.querySelectorAll(selector)) {
    if (el instanceof HTMLAnchorElement && el.origin !== location.origin) continue;
    const r = el.getBoundingClientRect();
    if (r.width < 2 || r.height < 2 || r.bottom < 0 || r.right < 0 || r.top > innerHeight || r.left > innerWidth) continue;
    const x = Math.min(Math.max(r.left + r.width / 2, 1), innerWidth - 1);
    const y = Math.min(Math.max(r.top + r.height / 2, 1), innerHeight - 1);
    points.push([Math.round(x), Math.round(y), Math.round(r.width), Math.round(r.height)]);
  }
  return points;
}

function fieldCount() {
  return [...document.querySelectorAll('input:not([type=checkbox]):not([type=radio]):not([type=range]), textarea')].filter(
    (el) => el.getBoundingClientRect().width > 0 && !el.disabled,
  ).length;
}

/** What the blank check and the memory figures read from the page. */
function pageLook() {
  const app = document.querySelector('#app');
  let painted = 0;
  for (const el of document.querySelectorAll('#app *')) {
    const r = el.getBoundingClientRect();
    if (r.width * r.height > 400 && getComputedStyle(el).visibility !== 'hidden') painted += 1;
  }
  const memories = window.__wasmMemories ?? [];
  return {
    app: app !== null,
    children: app?.childElementCount ?? 0,
    text: (app?.innerText ?? '').trim().length,
    painted,
    wasm: memories.length ? memories.at(-1).buffer.byteLength : null,
    saves: [...new Set(window.__saves.splice(0)), localStorage.getItem('quaymark.save.v2')].filter((save) => save !== null),
  };
}

/** Keeps the pages of `context` to `origin`: the online service is out of reach (offline play). */
export function offline(context, origin) {
  return context.route('**/*', (route) =>
    route.request().url().startsWith(origin) ? route.continue() : route.abort('blockedbyclient'),
  );
}

/** Records the page's errors and console errors in `problems`, but not the online service's refused loads. */
export function watchErrors(page, origin, problems) {
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    const where = message.location().url ?? '';
    if (/^Failed to load resource/.test(message.text()) && where && !where.startsWith(origin)) return;
    problems.push(`console error: ${message.text()} (${where})`);
  });
}

/**
 * Plays `ms` of random moves (and at least `minMoves`) on a fresh page of
 * `context` (already holding any save to start from) at `path`. Returns its
 * figures; throws, naming the seed and the last moves, when an invariant
 * breaks.
 */
export async function playMonkey(context, { url, path = '/game', seed, ms, minMoves = 0, limits, onCheck }) {
  const rng = random(seed);
  const answers = random(seed ^ 0x5bd1e995);
  const pick = (list) => list[Math.floor(rng() * list.length)];
  const moves = [];
  const problems = [];
  const origin = new URL(url).origin;
  await offline(context, origin);
  await context.addInitScript(pageHooks, { scale: STANDSTILL, keepSaves: true });
  const page = await context.newPage();
  context.on('page', (popup) => popup.close().catch(() => {}));
  watchErrors(page, origin, problems);
  page.on('dialog', (dialog) => (answers() < 0.5 ? dialog.accept('Aurelia') : dialog.dismiss()).catch(() => {}));
  const cdp = await context.newCDPSession(page);

  const ready = () => page.waitForSelector('#app[data-ready="true"]', { state: 'attached', timeout: 15000 });
  const open = async (to) => {
    await page.goto(new URL(to, url).href, { waitUntil: 'load' });
    await ready();
  };
  const heap = async (collect) => {
    if (collect) await cdp.send('HeapProfiler.collectGarbage');
    return (await cdp.send('Runtime.getHeapUsage')).usedSize;
  };

  const fail = (what) => {
    const tail = moves.slice(-12).join('\n    ');
    const also = problems.length ? `\n  also: ${problems.join('; ')}` : '';
    throw new Error(`monkey seed ${seed}, move ${moves.length} at ${page.url()}: ${what}${also}\n  last moves:\n    ${tail}`);
  };

  const check = async () => {
    if (problems.length) fail(problems.join('; '));
    if (!page.url().startsWith(origin)) fail(`left the game for ${page.url()}`);
    const look = await page.evaluate(pageLook);
    if (!look.app || look.children === 0 || look.painted === 0 || look.text === 0)
      fail(`blank frame at ${page.url()}: ${JSON.stringify({ ...look, saves: look.saves.length })}`);
    for (const save of look.saves) {
      let value;
      try {
        value = JSON.parse(save);
      } catch {
        fail(`a stored save is not JSON: ${save.slice(0, 80)}`);
      }
      const loaded = await engineCall('session.load', { value });
      if (!loaded.loaded) fail(`the engine refuses a stored save: ${loaded.reason}`);
    }
    const used = await heap(false);
    if (used > limits.heap) fail(`JavaScript heap ${mb(used)} over ${mb(limits.heap)}`);
    if (look.wasm !== null && look.wasm > limits.wasm) fail(`WebAssembly memory ${mb(look.wasm)} over ${mb(limits.wasm)}`);
    onCheck?.({ moves: moves.length, heap: used, wasm: look.wasm });
    return look;
  };

  const moveTable = [
    [30, async () => {
      const points = await page.evaluate(clickPoints);
      if (!points.length) return 'click: nothing to click';
      const [x, y, w, h] = pick(points);
      const at = [x + Math.round((rng() - 0.5) * w * 0.6), y + Math.round((rng() - 0.5) * h * 0.6)];
      await page.mouse.click(...at);
      return `click ${at}`;
    }],
    [6, async () => {
      const size = page.viewportSize();
      const at = [Math.floor(rng() * size.width), Math.floor(rng() * size.height)];
      await page.mouse.click(...at);
      return `click anywhere ${at}`;
    }],
    [14, async () => {
      const key = pick(KEYS);
      if (key === 'F5') return 'F5 (reload comes as its own move)';
      await page.keyboard.press(key);
      return `key ${key}`;
    }],
    [10, async () => {
      const count = await page.evaluate(fieldCount);
      if (!count) return 'type: no field';
      const index = Math.floor(rng() * count);
      const text = pick(TEXTS);
      const field = page.locator('input:not([type=checkbox]):not([type=radio]):not([type=range]):visible, textarea:visible').nth(index);
      await field.fill(text, { timeout: 1000, force: true }).catch(() => {});
      if (rng() < 0.5) await page.keyboard.press('Enter');
      return `type ${JSON.stringify(text.slice(0, 20))} into field ${index}`;
    }],
    [4, async () => {
      const selects = page.locator('select:visible');
      const count = await selects.count();
      if (!count) return 'choose: no list';
      const index = Math.floor(rng() * count);
      const options = await selects.nth(index).locator('option').count();
      const option = Math.floor(rng() * Math.max(options, 1));
      await selects.nth(index).selectOption({ index: option }, { timeout: 1000, force: true }).catch(() => {});
      return `choose option ${option} of list ${index}`;
    }],
    [12, async () => {
      const hours = 1 + Math.floor(rng() * 48);
      const fired = await page.evaluate(
        ([n, screens]) => {
          const runtime = window.__quaymarkRuntime;
          if (!runtime || !screens.includes(location.pathname.replace(/\/+$/, ''))) return 0;
          for (let i = 0; i < n; i++) runtime.fireClock();
          return n;
        },
        [hours, SCREENS],
      );
      return fired ? `${hours} hours pass` : 'hours: no clock here';
    }],
    [3, async () => {
      // Waits until the step back is made: it may leave the game (before its first page).
      await page.goBack({ waitUntil: 'commit', timeout: 10000 });
      return 'back';
    }],
    [2, async () => {
      await page.goForward({ waitUntil: 'commit', timeout: 10000 });
      return 'forward';
    }],
    [4, async () => {
      const to = pick(ROUTES);
      await open(to);
      return `open ${to}`;
    }],
    [2, async () => {
      await page.reload({ waitUntil: 'load' });
      await ready();
      return 'reload';
    }],
    [2, async () => {
      const dy = Math.round((rng() - 0.3) * 1200);
      await page.mouse.wheel(0, dy);
      return `wheel ${dy}`;
    }],
  ];
  const totalWeight = moveTable.reduce((sum, [weight]) => sum + weight, 0);
  const nextMove = () => {
    let r = rng() * totalWeight;
    for (const [weight, move] of moveTable) {
      r -= weight;
      if (r < 0) return move;
    }
    return moveTable[0][1];
  };

  await open(path);
  await page.evaluate(() => document.fonts.ready);
  const start = { heap: await heap(true), look: await check() };
  const deadline = Date.now() + ms;
  const trace = process.env.QM_MONKEY_TRACE === '1';
  // At least minMoves however slow the machine: a busy one plays longer, not less.
  while (Date.now() < deadline || moves.length < minMoves) {
    const move = nextMove();
    const began = Date.now();
    try {
      moves.push(await move());
    } catch (error) {
      // A move that met a page load (back or forward over a reload) is over.
      if (!/context was destroyed|navigat/i.test(error.message)) fail(error.message);
      moves.push(`(a page load cut the move short: ${error.message.split('\n')[0]})`);
    }
    try {
      await page.waitForLoadState('load');
      // Back into the game when a move left it (history before the first page).
      if (!page.url().startsWith(origin)) {
        moves.push(`back into the game from ${page.url()}`);
        await open('/game');
      }
      await ready();
    } catch (error) {
      fail(`the page did not come back after the move: ${error.message.split('\n')[0]}`);
    }
    if (trace) console.log(`${moves.length} ${Date.now() - began} ms ${new URL(page.url()).pathname} ${moves.at(-1)}`);
    if (moves.length % 8 === 0) await check();
  }
  // Whatever the last move started settles before the last look.
  await page.evaluate(() => new Promise((settled) => requestAnimationFrame(() => settled())));
  const end = { look: await check(), heap: await heap(true) };
  await page.close();
  return { seed, moves: moves.length, heap: [start.heap, end.heap], wasm: [start.look.wasm, end.look.wasm] };
}

export const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;

/**
 * Where the monkey starts: a fresh voyage, and the scripted merchant's
 * campaign 60% of the way through and at its end.
 */
export async function monkeyStarts() {
  const [late, finished] = await campaignSaves(1, [0.6, 1]);
  return [
    { name: 'a fresh voyage', path: '/game', save: null },
    { name: `day ${late.day} of a campaign`, path: '/game/map', save: late },
    { name: `a campaign's end (day ${finished.day}, ${finished.status})`, path: '/game', save: finished },
  ];
}

/** One run of the monkey from `start` in a context of its own; its figures as playMonkey's. */
export async function playFrom(browser, start, options) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 720 } });
  try {
    if (start.save)
      await context.addInitScript((save) => {
        // Only on the game's first load, so that reloads see what the game saved since.
        if (!location.protocol.startsWith('http') || sessionStorage.getItem('qm-monkey-seeded')) return;
        sessionStorage.setItem('qm-monkey-seeded', '1');
        localStorage.setItem('quaymark.save.v2', save);
      }, JSON.stringify(start.save));
    return await playMonkey(context, { ...options, path: start.path });
  } finally {
    await context.close();
  }
}

/** The figures of one run, on one line. */
export const runFigures = (run) =>
  `${run.moves} moves; heap after GC ${mb(run.heap[0])} → ${mb(run.heap[1])}, ` +
  `WebAssembly memory ${mb(run.wasm[0])} → ${mb(run.wasm[1])}`;

/** Late-game saves: the scripted merchant's campaign for `seed`, stopped at each fraction of its actions. */
async function campaignSaves(seed, fractions) {
  const { actions } = await engineCall('campaign.actions', { seed });
  await engineCall('session.new', { seed });
  const saves = [];
  let done = 0;
  for (const fraction of fractions) {
    const until = Math.floor(actions.length * fraction);
    for (; done < until; done++) await engineCall('session.dispatch', { action: actions[done] });
    saves.push(await engineCall('session.state'));
  }
  return saves;
}
