// Checks the committed game sounds: every cue and the music exist as MPEG-1 Layer III at
// 44.1 kHz with the channel layout and constant bit rate the game expects, and each lasts
// about as long as its cue should. The frame headers are read directly, no decoder needed.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";

const AUDIO_DIR = new URL("../../assets/public/assets/audio/", import.meta.url);

// name: [min seconds, max seconds]
const EFFECTS = {
  coin: [0.3, 1.5],
  purse: [0.4, 1.5],
  bell: [1.5, 4.0],
  sail: [0.6, 2.0],
  creak: [0.5, 2.0],
  tap: [0.03, 0.25],
  thunder: [2.5, 6.0],
  cannon: [1.0, 3.0],
  hammer: [0.8, 2.0],
  fanfare: [2.0, 5.0],
  smash: [0.8, 2.5],
  fire: [0.8, 2.5],
  parchment: [0.4, 1.5],
};
const MUSIC = { tavern: [120, 300] };

const KBPS = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320];
const SAMPLE_RATES = [44100, 48000, 32000];
const SAMPLES_PER_FRAME = 1152;
const MONO = 3;

function id3Length(buf) {
  if (buf.toString("latin1", 0, 3) !== "ID3") return 0;
  const size = (buf[6] << 21) | (buf[7] << 14) | (buf[8] << 7) | buf[9];
  return 10 + size + (buf[5] & 0x10 ? 10 : 0);
}

function parseFrames(buf) {
  const frames = [];
  let pos = id3Length(buf);
  while (pos + 4 <= buf.length && buf.toString("latin1", pos, pos + 3) !== "TAG") {
    const h = buf.readUInt32BE(pos);
    assert.equal(h >>> 21, 0x7ff, `frame sync lost at byte ${pos}`);
    const frame = {
      pos,
      mpeg1: ((h >>> 19) & 3) === 3,
      layer3: ((h >>> 17) & 3) === 1,
      kbps: KBPS[(h >>> 12) & 15],
      rate: SAMPLE_RATES[(h >>> 10) & 3],
      mode: (h >>> 6) & 3,
    };
    assert.ok(frame.kbps && frame.rate, `bad header at byte ${pos}`);
    frame.length = Math.floor((144000 * frame.kbps) / frame.rate) + ((h >>> 9) & 1);
    frames.push(frame);
    pos += frame.length;
  }
  return frames;
}

// The encoder's "Info" frame carries its delay and padding; players that honour them
// play exactly the encoded samples, which is what makes the music loop without a gap.
function gaplessInfo(buf, first) {
  const at = first.pos + 4 + (first.mode === MONO ? 17 : 32);
  const tag = buf.toString("latin1", at, at + 4);
  if (tag !== "Info" && tag !== "Xing") return null;
  const flags = buf.readUInt32BE(at + 4);
  let p = at + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  if (buf.toString("latin1", p, p + 4) !== "LAME") return null;
  const d = buf.readUIntBE(p + 21, 3);
  return { delay: d >>> 12, padding: d & 0xfff };
}

function inspect(name) {
  const buf = readFileSync(new URL(`${name}.mp3`, AUDIO_DIR));
  const frames = parseFrames(buf);
  const gapless = gaplessInfo(buf, frames[0]);
  const audioFrames = gapless ? frames.length - 1 : frames.length;
  const samples = audioFrames * SAMPLES_PER_FRAME - (gapless ? gapless.delay + gapless.padding : 0);
  return { frames, gapless, seconds: samples / frames[0].rate };
}

function checkSound(name, [min, max], { kbps, mono }) {
  const { frames, gapless, seconds } = inspect(name);
  assert.ok(frames.length > 1, `${name}: no audio frames`);
  for (const f of frames) {
    assert.ok(f.mpeg1 && f.layer3, `${name}: frame at ${f.pos} is not MPEG-1 Layer III`);
    assert.equal(f.rate, 44100, `${name}: sample rate`);
    assert.equal(f.kbps, kbps, `${name}: bit rate of frame at ${f.pos}`);
    assert.equal(f.mode === MONO, mono, `${name}: channel mode`);
  }
  assert.ok(gapless, `${name}: no encoder delay/padding header`);
  assert.ok(seconds >= min && seconds <= max, `${name}: ${seconds.toFixed(3)} s is outside ${min}..${max} s`);
}

test("every sound effect is mono MP3 at a constant 96 kbit/s and of a fitting length", () => {
  for (const [name, bounds] of Object.entries(EFFECTS)) checkSound(name, bounds, { kbps: 96, mono: true });
});

test("the tavern music is stereo MP3 at a constant 128 kbit/s, minutes long, with gapless looping data", () => {
  checkSound("tavern", MUSIC.tavern, { kbps: 128, mono: false });
  const { gapless } = inspect("tavern");
  assert.ok(gapless.delay > 0 && gapless.padding > 0, "encoder delay and padding must be recorded for a clean loop");
});

test("the audio folder holds exactly the game's sounds and credits for each", () => {
  const expected = [...Object.keys(EFFECTS), ...Object.keys(MUSIC)].map((n) => `${n}.mp3`).sort();
  const present = readdirSync(AUDIO_DIR).filter((f) => f.endsWith(".mp3")).sort();
  assert.deepEqual(present, expected);
  const credits = readFileSync(new URL("CREDITS.md", AUDIO_DIR), "utf8");
  for (const file of expected) assert.ok(credits.includes(file), `CREDITS.md does not mention ${file}`);
});

test("the frame reader follows a stream and skips a leading ID3v2 tag", () => {
  // Two 96 kbit/s mono frames (313 bytes each without padding) behind a 20-byte ID3v2 tag.
  const header = Buffer.from([0xff, 0xfb, 0x70, 0xc4]);
  const frame = Buffer.concat([header, Buffer.alloc(313 - 4)]);
  const id3 = Buffer.concat([Buffer.from("ID3\x04\x00\x00\x00\x00\x00\x0a", "latin1"), Buffer.alloc(10)]);
  const frames = parseFrames(Buffer.concat([id3, frame, frame]));
  assert.deepEqual(frames.map((f) => [f.pos, f.kbps, f.rate, f.mode === MONO, f.length]), [
    [20, 96, 44100, true, 313],
    [333, 96, 44100, true, 313],
  ]);
});
