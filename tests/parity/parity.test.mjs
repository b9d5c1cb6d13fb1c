// The native engine and the WebAssembly engine must play the same games.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { runNative, runWasm } from '../support/engines.mjs';
import { parityScript } from './script.mjs';

test('native and WebAssembly engines answer a long script byte for byte alike', async () => {
  const lines = parityScript();
  const [native, wasm] = await Promise.all([runNative(lines), runWasm(lines)]);
  assert.equal(native.length, lines.length);
  assert.equal(wasm.length, lines.length);
  for (let i = 0; i < lines.length; i++) {
    if (native[i] !== wasm[i]) {
      assert.fail(`answers differ at call ${i}: ${lines[i].slice(0, 200)}\nnative: ${native[i].slice(0, 400)}\nwasm:   ${wasm[i].slice(0, 400)}`);
    }
  }
  // The script must really play: days pass in every session.
  const finalStates = native
    .filter((line, i) => lines[i].includes('"session.state"') && /"method":"(newGame|nope)"/.test(lines[i + 1] ?? ''))
    .map((l) => JSON.parse(l).result);
  assert.equal(finalStates.length, 3);
  assert.ok(finalStates.every((s) => s.day > 100 || s.status !== 'playing'), 'every session played on or came to its end');
});

test('malformed lines get error answers from both builds', async () => {
  const lines = ['not json', '{"id":5}', '{"id":6,"method":"calendarOf","params":{"day":"x"}}', '{"id":7,"method":"reduce","params":{"state":{"v":1},"action":{"type":"tick"}}}'];
  const [native, wasm] = await Promise.all([runNative(lines), runWasm(lines)]);
  assert.deepEqual(native, wasm);
  for (const answer of native) assert.ok(JSON.parse(answer).error.message.length > 0);
  assert.equal(JSON.parse(native[0]).id, null);
});

test('whole scripted campaigns end in the same game in both builds', async () => {
  const lines = [1, 2].map((seed) => JSON.stringify({ id: seed, method: 'campaign', params: { seed } }));
  const [native, wasm] = await Promise.all([runNative(lines), runWasm(lines)]);
  assert.deepEqual(wasm, native);
  for (const answer of native) {
    const summary = JSON.parse(answer).result;
    assert.equal(summary.day, 872, 'the campaign ran to its last day');
    assert.match(summary.checksum, /^[0-9a-f]{16}$/);
    assert.match(summary.historyChecksum, /^[0-9a-f]{16}$/);
  }
});
