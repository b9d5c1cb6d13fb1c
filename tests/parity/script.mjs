// A seeded script of engine calls: catalogue queries, new games and whole
// stretches of play through the session, with actions of every kind mixed in.
// Both builds must answer it byte for byte alike.

/** Same seed, same numbers in [0, 1) (mulberry32). */
export function mulberry(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const PORTS = ['varenne', 'lumeth', 'kesh', 'ostrava', 'saffron', 'tirek', 'skarholm', 'greywater',
  'thornwick', 'highcape', 'pinehaven', 'marrow', 'jadeport', 'sarn', 'qasr', 'ember'];
export const GOODS = ['silk', 'iron', 'salt', 'spice', 'dyes', 'wine', 'glass', 'porcelain', 'grain', 'timber',
  'stone', 'bricks'];

function catalogueCalls() {
  const calls = [['catalogue', {}]];
  for (const day of [0, 32, 61, 62, 151, 152, 871, 872, 1000]) calls.push(['calendarOf', { day }]);
  for (const amount of [0.4, 1234.5, -1234.5, 100000, 1e9 + 0.5]) calls.push(['formatGold', { amount }]);
  for (const from of PORTS) for (const to of PORTS) calls.push(['travelDays', { from, to }]);
  for (const [from, to] of [['varenne', 'lumeth'], ['lumeth', 'varenne'], ['kesh', 'skarholm']]) {
    calls.push(['lanePath', { from, to }]);
    for (const fraction of [-1, 0, 0.137, 0.5, 0.999, 2]) calls.push(['pointOnLane', { from, to, fraction }]);
  }
  for (const favour of [0, 29, 30, 59, 60, 79, 80, 100]) calls.push(['favourTier', { favour }]);
  for (const text of ['  Sea   Hare ', 'x'.repeat(30), '\u00a0Nbsp\u3000']) calls.push(['cleanName', { text }]);
  return calls;
}

/** A random action of any kind; many are refused, which must also agree. */
function randomAction(rand, day) {
  const pick = (list) => list[Math.floor(rand() * list.length)];
  const qty = pick([1, 5, 10, 25, 0, -3, 0.5, 1e12]);
  const ship = pick(['s1', 's3', 's4', 'nope']);
  const kinds = [
    () => ({ type: 'speed', speed: pick([0, 1, 2, 3]) }),
    () => ({ type: 'view', port: pick(PORTS) }),
    () => ({ type: 'found', home: pick(PORTS), name: pick(['', '  Brave  Gull ', 'Lantern']) }),
    () => ({ type: 'trade', holder: pick([ship, 'kontor', `dock:${pick(PORTS)}`]), side: pick(['buy', 'sell']), good: pick(GOODS), qty }),
    () => ({ type: 'transfer', dir: pick(['store', 'load']), good: pick(GOODS), qty }),
    () => ({ type: 'sail', shipId: ship, to: pick(PORTS) }),
    () => ({ type: 'event', choice: pick(['shelter', 'ride', 'pay', 'fight', 'flee', 'ok']) }),
    () => ({ type: 'build', id: pick(['market', 'kontor', 'shop', 'crane', 'house', 'windmill', 'chapel', 'cathedral']) }),
    () => ({ type: 'buyShip', ship: pick(['cog', 'hulk', 'caravel', 'carrack']), port: pick(PORTS) }),
    () => ({ type: 'arm', shipId: ship, arm: pick(['swords', 'cannon', 'powder']), qty }),
    () => ({ type: 'rename', shipId: ship, name: pick(['Wren', '   ', 'A very long name for a small cog']) }),
    () => ({ type: 'route', shipId: ship, route: rand() < 0.5 ? null : { good: pick(GOODS), buyAt: pick(PORTS), sellAt: pick(PORTS) } }),
    () => ({ type: 'borrow', port: pick(PORTS), amount: pick([100, 500, 2000, 50, 1e9]) }),
    () => ({ type: 'repay', id: Math.floor(rand() * 40), amount: pick([100, 1000]) }),
    () => ({ type: 'insure', shipId: ship, cover: pick([1, 2, 3, 5, 4]) }),
    () => ({ type: 'uninsure', shipId: ship }),
    () => ({ type: 'claim', id: Math.floor(rand() * 40) }),
    () => ({ type: 'buyDock', port: pick(PORTS) }),
    () => ({ type: 'decreeSeen' }),
    () => ({ type: 'decree', choice: pick(['buy', 'refuse', 'smuggle', 'pay', 'ostrava', 'exempt', 'donate', 'gold', 'sell']) }),
    () => ({ type: 'deliver', id: Math.floor(rand() * 40) }),
    () => ({ type: 'endless' }),
    () => ({ type: 'prices', step: 1 + Math.floor(rand() * 7) }),
  ];
  void day;
  return pick(kinds)();
}

/** Whole stretches of play in the engine's session, a few actions a day. */
function sessionCalls(seed, days) {
  const rand = mulberry(seed);
  const calls = [['session.new', { seed, mode: seed % 2 ? 'normal' : 'relaxed', level: 'merchant' }]];
  for (let day = 0; day < days; day++) {
    for (let step = 1; step <= 7; step++) {
      calls.push(['session.dispatch', { action: { type: 'prices', step } }]);
      if (rand() < 0.5) calls.push(['session.dispatch', { action: randomAction(rand, day) }]);
    }
    // Answer whatever waits so the clock can go on.
    calls.push(['session.dispatch', { action: { type: 'event', choice: 'ok' } }]);
    calls.push(['session.dispatch', { action: { type: 'tick' } }]);
    if (day % 10 === 0) {
      calls.push(['session.state', {}]);
      // Prices come from sines and powers: every market, and the quotes built on them.
      for (const port of PORTS) for (const good of GOODS) calls.push(['marketPrice', { port, good }]);
      for (const good of GOODS) {
        calls.push(['quoteTrade', { holder: 's1', side: 'buy', good, qty: 7 }]);
        calls.push(['quoteTrade', { holder: 's1', side: 'sell', good, qty: 3 }]);
      }
      calls.push(['valuation', {}], ['rivalRanking', {}], ['goalList', {}], ['guidanceHint', {}]);
      calls.push(['voyageQuote', { shipId: 's1', to: 'kesh' }], ['armsQuote', { shipId: 's1', item: 'cannon', qty: 2 }]);
      calls.push(['routeQuote', { good: 'silk', buyAt: 'varenne', sellAt: 'kesh' }], ['quarterRanks', {}]);
      calls.push(['tradeHighlights', { port: 'ostrava' }]);
    }
  }
  // The history the session recorded: fortunes, moments and records.
  calls.push(['history.chronicle', {}], ['history.records', {}], ['history.fortunes', { range: 'year' }]);
  calls.push(['session.state', {}]);
  return calls;
}

export function parityScript({ seeds = [1404, 7, 2026], days = 120 } = {}) {
  const calls = [...catalogueCalls()];
  for (const seed of seeds) {
    calls.push(['newGame', { seed }]);
    calls.push(...sessionCalls(seed, days));
  }
  calls.push(['nope', {}]);
  return calls.map(([method, params], id) => JSON.stringify({ id, method, params }));
}
