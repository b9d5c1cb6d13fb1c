// Sound through Web Audio: every file fetched and decoded once, a new source
// with its own gain for every cue (so cues overlap), and the music as one
// looping source that pauses and resumes where it was. Web Audio plays from
// the desktop shell's own scheme as well as in every browser, which an
// <audio> element does not. Nothing here is created before the runtime asks
// for a sound, and the runtime asks only after the player's first input.
import { loopPoints, readGaplessInfo, type LoopPoints } from './loopPoints';

interface Decoded {
  readonly buffer: AudioBuffer;
  readonly loop: LoopPoints;
}

interface Music {
  readonly file: string;
  readonly gain: GainNode;
  source: AudioBufferSourceNode | null;
  /** Seconds into the buffer where the music goes on from. */
  offset: number;
  /** The context's time when the source started at `offset`. */
  startedAt: number;
  /** The runtime wants it playing (it may still be loading). */
  wanted: boolean;
}

type AudioContextClass = new () => AudioContext;

class AudioPlayer {
  private context: AudioContext | null = null;
  private readonly decoded = new Map<string, Promise<Decoded | null>>();
  private music: Music | null = null;

  /** Fetches and decodes files ahead of their first use. */
  preload(files: readonly string[]): void {
    if (!this.audio()) return;
    for (const file of files) void this.load(file);
  }

  playCue(file: string, volume: number): void {
    const context = this.audio();
    if (!context) return;
    void this.load(file).then((sound) => {
      if (!sound) return;
      try {
        const source = context.createBufferSource();
        const gain = context.createGain();
        source.buffer = sound.buffer;
        gain.gain.value = volume;
        source.connect(gain).connect(context.destination);
        source.start();
      } catch {
        // A cue that cannot play is skipped.
      }
    });
  }

  /** Plays the looping music (resuming where it paused) or pauses it. */
  setMusic(play: boolean, file: string, volume: number): void {
    if (!play) {
      this.pauseMusic();
      return;
    }
    const context = this.audio();
    if (!context) return;
    if (!this.music || this.music.file !== file) {
      this.pauseMusic();
      const gain = context.createGain();
      gain.connect(context.destination);
      this.music = { file, gain, source: null, offset: -1, startedAt: 0, wanted: false };
    }
    const music = this.music;
    music.gain.gain.value = volume;
    music.wanted = true;
    if (music.source) return;
    void this.load(file).then((sound) => {
      if (!sound || !music.wanted || music.source || this.music !== music) return;
      try {
        const source = context.createBufferSource();
        source.buffer = sound.buffer;
        source.loop = true;
        source.loopStart = sound.loop.start;
        source.loopEnd = sound.loop.end;
        source.connect(music.gain);
        if (music.offset < sound.loop.start) music.offset = sound.loop.start;
        source.start(0, music.offset);
        music.source = source;
        music.startedAt = context.currentTime;
      } catch {
        // Playback refused: the next input tries again.
      }
    });
  }

  private pauseMusic(): void {
    const music = this.music;
    if (!music) return;
    music.wanted = false;
    const source = music.source;
    if (!source || !this.context) return;
    music.source = null;
    const { start, end } = { start: source.loopStart, end: source.loopEnd };
    const played = this.context.currentTime - music.startedAt;
    const position = music.offset + played;
    music.offset = position < end ? position : start + ((position - start) % (end - start));
    try {
      source.stop();
      source.disconnect();
    } catch {
      // Already stopped.
    }
  }

  /** The one audio context, made on first need; a suspended one is resumed. */
  private audio(): AudioContext | null {
    try {
      if (!this.context) {
        const Context =
          window.AudioContext ?? (window as unknown as { webkitAudioContext?: AudioContextClass }).webkitAudioContext;
        if (!Context) return null;
        this.context = new Context();
      }
      if (this.context.state === 'suspended') void this.context.resume().catch(() => undefined);
      return this.context;
    } catch {
      return null;
    }
  }

  private load(file: string): Promise<Decoded | null> {
    let loading = this.decoded.get(file);
    if (!loading) {
      const context = this.context;
      loading = (async () => {
        if (!context) return null;
        const response = await fetch(file);
        if (!response.ok) return null;
        const bytes = await response.arrayBuffer();
        const info = readGaplessInfo(new Uint8Array(bytes));
        // The callback form: older WebKit returns no promise.
        const buffer = await new Promise<AudioBuffer>((resolve, reject) => {
          void context.decodeAudioData(bytes, resolve, reject)?.catch?.(() => undefined);
        });
        return { buffer, loop: loopPoints(info, buffer.duration, buffer.sampleRate) };
      })().catch(() => null);
      this.decoded.set(file, loading);
    }
    return loading;
  }
}

/** The page's one player, for the life of the page. */
export const audioPlayer = new AudioPlayer();
