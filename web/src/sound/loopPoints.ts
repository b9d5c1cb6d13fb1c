// Where the tavern music loops. The loop was encoded with a little of its own
// end before it and its start after it, and the MP3's gapless header (LAME's
// encoder delay and padding) says how many samples to drop at either end.
// Some decoders drop them, some do not, so the decoded length tells which
// case applies, and the loop points fall exactly on the music's own ends.

/** The loop's start and end in seconds of the decoded buffer. */
export interface LoopPoints {
  readonly start: number;
  readonly end: number;
}

interface GaplessInfo {
  readonly rate: number;
  /** Samples in one MP3 frame. */
  readonly frameSamples: number;
  readonly frames: number;
  readonly delay: number;
  readonly padding: number;
}

/** MP3 decoders output this many samples before the first real one. */
const DECODER_DELAY = 529;
const RATES: Readonly<Record<number, readonly number[]>> = { 3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000] };

/** Reads the first frame's header and LAME's Info tag; null when the file has none. */
export function readGaplessInfo(bytes: Uint8Array): GaplessInfo | null {
  let at = 0;
  if (bytes[0] === 0x49 && bytes[1] === 0x44 && bytes[2] === 0x33) {
    // An ID3v2 tag first: 10 bytes of header and a size in 7-bit bytes.
    const size = ((bytes[6]! & 0x7f) << 21) | ((bytes[7]! & 0x7f) << 14) | ((bytes[8]! & 0x7f) << 7) | (bytes[9]! & 0x7f);
    at = 10 + size;
  }
  if (bytes.length < at + 200 || bytes[at] !== 0xff || (bytes[at + 1]! & 0xe0) !== 0xe0) return null;
  const version = (bytes[at + 1]! >> 3) & 3;
  const layer = (bytes[at + 1]! >> 1) & 3;
  const rate = RATES[version]?.[(bytes[at + 2]! >> 2) & 3];
  if (layer !== 1 || rate === undefined) return null; // Layer III only
  const mono = (bytes[at + 3]! >> 6) === 3;
  const mpeg1 = version === 3;
  const sideInfo = mpeg1 ? (mono ? 17 : 32) : mono ? 9 : 17;
  let tag = at + 4 + sideInfo;
  const name = String.fromCharCode(...bytes.subarray(tag, tag + 4));
  if (name !== 'Info' && name !== 'Xing') return null;
  const word = (offset: number) =>
    ((bytes[offset]! << 24) | (bytes[offset + 1]! << 16) | (bytes[offset + 2]! << 8) | bytes[offset + 3]!) >>> 0;
  const flags = word(tag + 4);
  tag += 8;
  if (!(flags & 1)) return null; // no frame count
  const frames = word(tag);
  tag += 4 + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  if (String.fromCharCode(...bytes.subarray(tag, tag + 4)) !== 'LAME') return null;
  const packed = (bytes[tag + 21]! << 16) | (bytes[tag + 22]! << 8) | bytes[tag + 23]!;
  return { rate, frameSamples: mpeg1 ? 1152 : 576, frames, delay: packed >> 12, padding: packed & 0xfff };
}

/**
 * The loop points in a decoded buffer of `duration` seconds at `bufferRate`
 * samples a second (the audio system may have resampled the file).
 */
export function loopPoints(info: GaplessInfo | null, duration: number, bufferRate: number): LoopPoints {
  if (!info) return { start: 0, end: duration };
  const seconds = (samples: number) => samples / info.rate;
  const loop = seconds(info.frames * info.frameSamples - info.delay - info.padding);
  const head = seconds(info.delay + DECODER_DELAY);
  const tail = seconds(info.padding - DECODER_DELAY);
  const frame = seconds(info.frameSamples);
  const near = (a: number, b: number) => Math.abs(a - b) <= 3 / bufferRate;
  // Each way a decoder may have treated the header: what it kept at the start.
  const cases: readonly (readonly [number, number])[] = [
    [loop, 0], // both ends dropped, as the header asks
    [loop + tail, 0], // only the start dropped
    [loop + head, head], // only the end dropped
    [loop + head + tail, head], // nothing dropped
    [loop + frame + head + tail, frame + head], // nothing dropped, and the Info frame decoded as silence
  ];
  for (const [length, start] of cases) if (near(duration, length)) return { start, end: start + loop };
  if (duration < loop) return { start: 0, end: duration };
  const start = Math.min(head, duration - loop);
  return { start, end: start + loop };
}
