// The sound module: the player's two switches, the unlocking at the first
// pointer or key press, and the sound effects the runtime asks for. What
// plays when is the engine's to decide; this module reads and writes storage
// and hands the sounds to the Web Audio player.
import { useEffect, useState } from 'preact/hooks';
import type { RuntimeEffect, SoundSettings } from '../engine/calls/runtime';
import type { Engine } from '../engine/engine';
import { useEngine } from '../engine/EngineContext';
import { readStored, writeStored } from '../platform/storage';
import { audioPlayer } from './audioPlayer';

const panels = new Set<(settings: SoundSettings) => void>();
let settingsRead = false;
let preloaded = false;

/** Reads the stored switches once, on the first use of any sound operation. */
function readSettings(engine: Engine): SoundSettings {
  if (settingsRead) return engine.call('sound.settings', {});
  settingsRead = true;
  const key = engine.call('runtime.storageKeys', {}).sound;
  return engine.call('sound.start', { stored: readStored(key) });
}

/** Performs the effects that are sound's: storing the switches, cues and music. */
export function performSoundEffect(effect: RuntimeEffect): void {
  switch (effect.type) {
    case 'cue':
      audioPlayer.playCue(effect.file, effect.volume);
      break;
    case 'music':
      audioPlayer.setMusic(effect.play, effect.file, effect.volume);
      break;
    case 'save':
      if ('value' in effect) writeStored(effect.key, effect.value);
      break;
    default:
      break;
  }
}

function perform(effects: readonly RuntimeEffect[]): void {
  for (const effect of effects) performSoundEffect(effect);
}

/**
 * Reads the switches and listens, for as long as the caller keeps it, for the
 * pointer and key presses that unlock sound (and restart music the system
 * stopped). Returns the way to stop listening.
 */
export function startSound(engine: Engine): () => void {
  readSettings(engine);
  const unlock = () => {
    const effects = engine.call('sound.unlock', {}).effects;
    // The cues are fetched at the first input, so the first of them is not late.
    if (!preloaded && engine.call('sound.settings', {}).sfx) {
      preloaded = true;
      audioPlayer.preload(engine.call('sound.files', {}).cues);
    }
    perform(effects);
  };
  window.addEventListener('pointerdown', unlock, true);
  window.addEventListener('keydown', unlock, true);
  return () => {
    window.removeEventListener('pointerdown', unlock, true);
    window.removeEventListener('keydown', unlock, true);
  };
}

/** Plays one cue by name, if sound effects are on and sound is unlocked. */
export function playCue(engine: Engine, name: string): void {
  readSettings(engine);
  perform(engine.call('sound.cue', { name }).effects);
}

/** Merges the changes into the switches, stores them, starts or stops the music and tells every panel. */
export function setSoundSettings(engine: Engine, changes: Partial<SoundSettings>): void {
  readSettings(engine);
  perform(engine.call('sound.set', changes).effects);
  const settings = engine.call('sound.settings', {});
  for (const panel of panels) panel(settings);
}

/** The current switches, re-rendering when they change. */
export function useSoundSettings(): SoundSettings {
  const engine = useEngine();
  const [settings, setSettings] = useState<SoundSettings>(() => readSettings(engine));
  useEffect(() => {
    panels.add(setSettings);
    return () => {
      panels.delete(setSettings);
    };
  }, []);
  return settings;
}
