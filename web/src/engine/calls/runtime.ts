// The game runtime and sound inside the engine: inputs in, effects out.
import type { GameState, Tone } from '../types';

/** Something the page must do for the runtime. */
export type RuntimeEffect =
  | { readonly type: 'save'; readonly key: string; readonly value: string }
  /** The value is the engine's aside text (asked for with `saveAside`). */
  | { readonly type: 'save'; readonly key: string; readonly aside: true }
  /** Remove the key from storage (a deleted voyage, a part a voyage does not have). */
  | { readonly type: 'remove'; readonly key: string }
  | { readonly type: 'clock'; readonly intervalMs: number | null }
  | { readonly type: 'cue'; readonly name: string; readonly file: string; readonly volume: number }
  | { readonly type: 'music'; readonly play: boolean; readonly file: string; readonly volume: number }
  | { readonly type: 'navigate'; readonly route: string }
  | { readonly type: 'news'; readonly id: number; readonly tone: Tone; readonly text: string }
  | { readonly type: 'toast'; readonly text: string }
  /** A notice that stays until its cause is gone; null clears it. */
  | { readonly type: 'standing'; readonly text: string | null };

/** The answer to a runtime input: the game's changes and the effects to perform. */
export interface RuntimeAnswer {
  readonly changed: boolean;
  readonly hour: number;
  readonly ready: boolean;
  /** The whole game, when the page cannot build it from its last one. */
  readonly state?: GameState;
  /** The fields of the game that changed since the last answer. */
  readonly patch?: Partial<GameState>;
  readonly effects: readonly RuntimeEffect[];
  /** A key press the page should keep from its default effect (Space scrolling). */
  readonly preventDefault?: boolean;
}

export interface SoundSettings {
  readonly music: boolean;
  readonly sfx: boolean;
}

export interface KeyInput {
  readonly key: string;
  readonly meta: boolean;
  readonly ctrl: boolean;
  readonly alt: boolean;
  /** Tag name of the focused element. */
  readonly focus: string;
  /** The focused input's type ("range", "checkbox", ...); empty for other elements. */
  readonly focusType?: string;
  readonly now: number;
}

type Effects = { readonly effects: readonly RuntimeEffect[] };

export interface RuntimeMethods {
  'runtime.storageKeys': {
    params: Record<string, never>;
    result: { readonly save: string; readonly hour: string; readonly unreadable: string; readonly sound: string };
  };
  'runtime.start': {
    params: { storage: Readonly<Record<string, string | null>>; now: number };
    result: RuntimeAnswer & { readonly state: GameState };
  };
  'runtime.dispatch': { params: { action: unknown; now: number; saveAside?: boolean }; result: RuntimeAnswer };
  'runtime.hourElapsed': { params: { now: number; saveAside?: boolean }; result: RuntimeAnswer };
  'runtime.key': { params: KeyInput & { saveAside?: boolean }; result: RuntimeAnswer };
  /** How the page's write of a save effect went. */
  'runtime.saveWritten': { params: { key: string; written: boolean }; result: Effects };
  'runtime.info': {
    params: Record<string, never>;
    result: { readonly ready: boolean; readonly initial: boolean; readonly hour: number; readonly clockMs: number | null };
  };
  'sound.start': { params: { stored: string | null }; result: SoundSettings };
  'sound.settings': { params: Record<string, never>; result: SoundSettings };
  'sound.files': { params: Record<string, never>; result: { readonly cues: readonly string[]; readonly music: string } };
  'sound.unlock': { params: Record<string, never>; result: Effects };
  'sound.set': { params: Partial<SoundSettings>; result: Effects };
  'sound.cue': { params: { name: string }; result: Effects };
}
