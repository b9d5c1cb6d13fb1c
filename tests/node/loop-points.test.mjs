// The tavern music's loop points, as the page computes them from the MP3's
// gapless header and the decoded length: decoded by mpg123 once honouring the
// header and once ignoring it, the loop lands on the same music either way,
// and the other ways a decoder may treat the header give the same loop.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { importPageModule } from '../support/typescript.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const MUSIC = `${root}assets/public/assets/audio/tavern.mp3`;
const RATE = 44100;

const loadModule = () => importPageModule('sound/loopPoints.ts');

/** Left channel of the decoded music as floats. */
function decode(gapless) {
  const raw = execFileSync('mpg123', ['-q', ...(gapless ? [] : ['--no-gapless']), '-e', 's16', '-s', MUSIC], {
    maxBuffer: 64 * 1024 * 1024,
  });
  const samples = new Int16Array(raw.buffer, raw.byteOffset, raw.length / 2);
  const left = new Float32Array(samples.length / 2);
  for (let i = 0; i < left.length; i++) left[i] = samples[2 * i] / 32768;
  return left;
}

test('the loop falls on the same music whether or not the decoder drops the padding', async () => {
  const { readGaplessInfo, loopPoints } = await loadModule();
  const info = readGaplessInfo(new Uint8Array(readFileSync(MUSIC)));
  assert.equal(info.rate, RATE);
  assert.equal(info.frameSamples, 1152);
  const loopSamples = info.frames * 1152 - info.delay - info.padding;

  const trimmed = decode(true);
  const whole = decode(false);
  assert.equal(trimmed.length, loopSamples, 'a gapless decoder gives exactly the loop');
  const a = loopPoints(info, trimmed.length / RATE, RATE);
  const b = loopPoints(info, whole.length / RATE, RATE);
  assert.deepEqual(a, { start: 0, end: loopSamples / RATE });
  assert.ok(Math.abs(b.end - b.start - loopSamples / RATE) < 1e-9);

  // The untrimmed decode from its loop start is the trimmed decode.
  const start = Math.round(b.start * RATE);
  let error = 0;
  let level = 0;
  for (let i = 0; i < RATE; i++) {
    error += (whole[start + i] - trimmed[i]) ** 2;
    level += trimmed[i] ** 2;
  }
  assert.ok(Math.sqrt(error / level) < 1e-3, 'aligned to the sample');

  // Across the loop point of the untrimmed decode: the run-in before the
  // start is the end of the loop, and what follows the end is its start.
  const end = Math.round(b.end * RATE);
  const mismatch = (shift) => {
    let seam = 0;
    let music = 0;
    for (let i = -1024; i < 1024; i++) {
      seam += (whole[start + i] - whole[end + shift + i]) ** 2;
      music += whole[start + i] ** 2;
    }
    return Math.sqrt(seam / music);
  };
  // Coding noise differs on the two sides; a loop a few samples off differs far more.
  assert.ok(mismatch(0) < 0.1, `run-in and run-out agree (${mismatch(0)})`);
  assert.ok(mismatch(0) * 4 < Math.min(mismatch(-8), mismatch(8)), 'and a loop a few samples off would not');
});

test('every way of treating the header, at any output rate, gives the same loop', async () => {
  const { readGaplessInfo, loopPoints } = await loadModule();
  const info = readGaplessInfo(new Uint8Array(readFileSync(MUSIC)));
  const loop = (info.frames * 1152 - info.delay - info.padding) / RATE;
  const head = (info.delay + 529) / RATE;
  const tail = (info.padding - 529) / RATE;
  const frame = 1152 / RATE;
  for (const outputRate of [44100, 48000]) {
    for (const [length, start] of [[loop, 0], [loop + tail, 0], [loop + head, head], [loop + head + tail, head],
      [loop + frame + head + tail, frame + head]]) {
      // A resampled buffer is whole output samples long.
      const duration = Math.round(length * outputRate) / outputRate;
      const points = loopPoints(info, duration, outputRate);
      assert.ok(Math.abs(points.start - start) < 1e-9, `${length} at ${outputRate}`);
      assert.ok(Math.abs(points.end - points.start - loop) < 1e-9);
    }
  }
  assert.deepEqual(loopPoints(null, 12.5, 48000), { start: 0, end: 12.5 }, 'a file without the header loops whole');
});
