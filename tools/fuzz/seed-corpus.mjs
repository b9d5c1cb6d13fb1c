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
// The online client: the device's stored keys, then the service's answers
// to sign-in, the check on sign-in (with a played game as the cloud save),
// cloud saves and the ledger, beside refusals and unreachable moments.
const account = 'a1';
const tokens = (n) => JSON.stringify({ accessToken: `t${n}`, refreshToken: `r${n}`, expiresIn: 900 });
const me = JSON.stringify({ user: { id: account, email: 'ada@example.com', displayName: 'House Ada' } });
const config = JSON.stringify({ passwordMinLength: 8, allowRegistration: true });
const cloudSave = (save, version) =>
  JSON.stringify([{ id: 's1', version, ownerId: account, data: { state: JSON.parse(save), savedAt: 1690000000000, day: 200 } }]);
const signedIn = [`a200 ${config}`, 'i', `a200 ${tokens(1)}`, `a200 ${me}`];
const stored = (refresh) => JSON.stringify({ 'quaymark.session.v1': JSON.stringify({ refreshToken: refresh }) });
write('online_answers', [
  ['{}', ...signedIn, 'a200 []', 'p', 'w61', 't', 'a200 {"documentId":"s9"}', 'a201 {"_id":"e1"}', 'h', 'l', 'a200 []', 'o', 'a204'],
  ['{}', ...signedIn, `a200 ${cloudSave(played[1], 3)}`, 'p', 'n', 'a409 {"message":"Version clash"}', `a200 ${cloudSave(played[1], 4)}`, 'a200 {"_id":"s1","version":5}'],
  [stored('r0'), `a200 ${tokens(2)}`, `a200 ${config}`, `a200 ${me}`, `a200 ${cloudSave(played[2], 7)}`, 'c', 'r', 'w60', 't', 'u', 'o'],
  [stored('r0'), 'a401 {"message":"Refresh token revoked"}', 'a500 not json', 'i', 'a200 {"mfaRequired":true,"challengeToken":"c1"}', 'm123456', `z200 ${tokens(3)}`, `a200 ${me}`, 'a200 [{"id":"s1","version":1,"ownerId":"someone","data":{"state":{"v":2}}}]', 'd', 'n', 'a413', 'n', 'a520'],
  ['x', 'i', 'u', 'i', 'a429 {"message":"Too many attempts"}', 'a200', 'l', 'a200 [{"name":"House Ada","wealth":12000}]'],
].map((lines, i) => String.fromCharCode(i) + lines.join('\n')));
console.log(`seed corpora: ${played.length} played games, ${saves.length} saves, ${actions.length} actions, ${requests.length} requests sampled`);
