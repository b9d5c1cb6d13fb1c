// Writes the committed seed corpora of tests/fuzz/corpus/ from real play: the
// parity script's calls and games, and one recorded campaign of the scripted
// merchant. Deterministic; small on purpose (the fuzzer grows its own working
// corpus from these). Usage: node tools/fuzz/seed-corpus.mjs, after a native
// build (or with QM_NATIVE_ENGINE naming another build's quaymark-engine).
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { paths, runNative } from '../../tests/support/engines.mjs';
import { parityScript } from '../../tests/parity/script.mjs';

const engine = paths.native;
const root = join(paths.root, 'tests/fuzz/corpus');

function recordedCampaign(seed) {
  const dir = mkdtempSync(join(tmpdir(), 'qm-campaign-'));
  try {
    execFileSync(engine, ['--campaigns', '1', '--seed', String(seed), '--record', join(dir, 'requests')]);
    return readFileSync(join(dir, 'requests'), 'utf8').trim().split('\n');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** Every n-th of a list, at most `count` of them. */
function every(list, count) {
  const step = Math.max(1, Math.floor(list.length / count));
  return list.filter((_, i) => i % step === 0).slice(0, count);
}

function chunks(list, size, count) {
  const out = [];
  for (let i = 0; i + size <= list.length; i += size) out.push(list.slice(i, i + size));
  return every(out, count);
}

function write(door, files) {
  const dir = join(root, door);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  files.forEach((content, i) => writeFileSync(join(dir, `seed-${String(i).padStart(3, '0')}`), content));
}

const script = parityScript({ seeds: [1404, 7], days: 40 });
// The campaign's game is asked for every so often along the way.
const campaign = recordedCampaign(3).flatMap((line, i) =>
  i % 3000 === 2999 ? [line, JSON.stringify({ id: `at-${i}`, method: 'session.state', params: {} })] : [line]);
const [scriptAnswers, campaignAnswers] = await Promise.all([runNative(script), runNative(campaign)]);
const requests = [...script, ...campaign];
const answers = [...scriptAnswers, ...campaignAnswers];
const campaignSaves = campaign
  .map((line, i) => (line.includes('"session.state"') ? JSON.stringify(JSON.parse(campaignAnswers[i]).result) : null))
  .filter(Boolean);
const saves = requests
  .map((line, i) => (line.includes('"session.state"') ? JSON.stringify(JSON.parse(answers[i]).result) : null))
  .filter(Boolean);
const actions = requests
  .map((line) => JSON.parse(line))
  .filter((r) => r.method === 'session.dispatch')
  .map((r) => JSON.stringify(r.params.action));

// Texts that stand at the edges of the JSON grammar, beside real requests and answers.
const edges = ['{"a":[1,-0,-0.0,0.1,1e308,-1e-308,5e-324,18446744073709551615,-9223372036854775808]}',
  '"\\u00e9\\ud83d\\ude00\\/\\b\\f\\n\\r\\t"', '[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]',
  '\ufeff {"k":true,"k":false} ', '[1.5e+22,123456789012345678,0.30000000000000004,1E-7]'];
write('json_text', [...edges, ...every(requests, 20), ...every(answers.filter((a) => a.length < 4000), 15)]);
write('load_game', every(saves, 8));
// The games the reduce and call doors start from: the campaign along the way and at its end, and parity games.
const played = [...campaignSaves, ...every(saves.filter((s) => !campaignSaves.includes(s)), 4)];
const playedDir = join(paths.root, 'tests/fuzz/played');
rmSync(playedDir, { recursive: true, force: true });
mkdirSync(playedDir);
played.forEach((save, i) => writeFileSync(join(playedDir, `game-${String(i).padStart(2, '0')}.json`), save));
write('reduce', chunks(actions, 8, 40).map((group, i) => String.fromCharCode(i) + group.join('\n')));
write('engine_calls', chunks(requests, 6, 40).map((group, i) => String.fromCharCode(i) + group.join('\n')));
// The runtime: a stored save (whole, damaged, or none), an hour, then inputs.
const runtimeInputs = every(actions, 30).map((a, i) => (i % 5 === 4 ? 'h' : i % 7 === 6 ? 'k ' : a));
write('runtime', [
  ...every(played, 6).map((save, i) => [save, String(i * 4), '-', ...runtimeInputs.slice(i * 4, i * 4 + 6)].join('\n')),
  [played[0].slice(0, played[0].length / 2), '7', '-', 'h', runtimeInputs[0]].join('\n'),
  ['-', '-', '-', '{"type":"reset","seed":5}', 'k1', 'h', 'k '].join('\n'),
]);
// The shell: request paths and outside addresses, plain and hostile.
write('shell_paths', ['/', '/index.html', '/game/map', '/assets/a%20b.png', '/app/index-ab12.js', '/game/map/',
  '/%2e%2e/etc/passwd', '/assets//x.png', 'game', '/assets/audio/coin.mp3?v=1#t']);
write('shell_link', ['https://tidelink.example.org/', 'https://tidelink.example.org/account?x=1#y',
  'HTTPS://TIDELINK.example.org', 'https://user@tidelink.example.org/', 'https://tidelink.example.org:443/',
  'https://tidelink.example.org.evil.com/', 'http://tidelink.example.org/', 'https://evil.com\\@tidelink.example.org/']);
console.log(`seed corpora: ${played.length} played games, ${saves.length} saves, ${actions.length} actions, ${requests.length} requests sampled`);
