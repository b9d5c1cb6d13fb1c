// The page's side of the game runtime. The engine decides (what an action
// does, when to save, when the clock runs, which key does what, which sound
// plays); this host feeds it the page's inputs and performs the effects it
// answers with: storage writes, the clock's timer, navigation, notices and
// sound.
//
// Clock speed-up for browser tests only: an init script may set
//   window.__quaymarkClockScale = 50
// before the page loads, and every clock interval is divided by it (a day at
// speed 3 then passes in under a second). Nothing in the game sets it, and it
// is read once when the runtime starts; without it the clock keeps real time.
//
// Likewise for the benchmark (tools/bench/runtime-dispatch.mjs): with
//   window.__quaymarkBench = true
// set by an init script, the started runtime puts its dispatcher, a clock
// firing and the engine on window.__quaymarkRuntime, so the very path a
// player's click takes can be timed in the built pages.
import { navigate } from '../navigation/router';
import type { RuntimeAnswer, RuntimeEffect } from '../engine/calls/runtime';
import type { Engine } from '../engine/engine';
import type { Action, GameState } from '../engine/types';
import { performSoundEffect, playCue, startSound } from '../sound/sound';
import type { Notices } from './notices';
import { readStored, removeStored, writeStored } from '../platform/storage';
import { applyZoom } from '../platform/zoom';
import { performZoomEffects, startZoom } from './zoom';

export interface BenchHandle {
  readonly engine: Engine;
  readonly dispatch: (action: Action) => void;
  readonly fireClock: () => void;
}

declare global {
  interface Window {
    __quaymarkClockScale?: number;
    __quaymarkBench?: boolean;
    __quaymarkRuntime?: BenchHandle;
  }
}

function clockScale(): number {
  const scale = window.__quaymarkClockScale;
  return typeof scale === 'number' && Number.isFinite(scale) && scale > 0 ? scale : 1;
}

export interface RuntimeView {
  readonly state: GameState;
  readonly hour: number;
  readonly ready: boolean;
}

/** What the shortcuts look at: the focused element's tag name, and an input's type. */
function focused(): { focus: string; focusType: string } {
  const element = document.activeElement;
  return {
    focus: element?.tagName ?? '',
    focusType: element instanceof HTMLInputElement ? element.type : '',
  };
}

export class RuntimeHost {
  private view: RuntimeView;
  private pending: readonly RuntimeEffect[];
  private timer: number | null = null;
  private readonly scale = clockScale();
  private listener: ((view: RuntimeView) => void) | null = null;
  private stops: (() => void)[] = [];
  /** Each key's last write outcome the engine was told; a key not here was never refused. */
  private readonly written = new Map<string, boolean>();

  /** Starts the engine's runtime on the stored voyage; effects wait for attach(). */
  constructor(
    private readonly engine: Engine,
    private readonly notices: Notices,
  ) {
    const keys = engine.call('runtime.storageKeys', {});
    const storage: Record<string, string | null> = {};
    // The kept voyages too: the cloud save follows an online one kept beside the voyage in play.
    const voyageKeys = engine.call('voyages.keys', {}).all;
    for (const key of [keys.save, keys.hour, keys.unreadable, keys.history, ...voyageKeys]) storage[key] = readStored(key);
    const answer = engine.call('runtime.start', { storage, now: performance.now() });
    this.view = { state: answer.state, hour: answer.hour, ready: answer.ready };
    this.pending = this.resolved(answer.effects);
    // Drawn at the player's size from the first frame.
    startZoom(engine);
  }

  current(): RuntimeView {
    return this.view;
  }

  /** Performs the start-up's effects and listens to the page until detach(). */
  attach(listener: (view: RuntimeView) => void): void {
    this.listener = listener;
    const effects = this.pending;
    this.pending = [];
    this.perform(effects);

    const onKey = (event: KeyboardEvent) => {
      const answer = this.engine.call('runtime.key', {
        key: event.key,
        meta: event.metaKey,
        ctrl: event.ctrlKey,
        alt: event.altKey,
        ...focused(),
        now: performance.now(),
        saveAside: true,
      });
      if (answer.preventDefault) event.preventDefault();
      this.take(answer);
    };
    // Captured, so the tap sounds before the cue of what the click does. Only
    // a pointer's click taps: one made by a key (Enter, Space) or by a script
    // counts no presses (detail 0).
    const onClick = (event: MouseEvent) => {
      if (event.detail === 0) return;
      if (event.target instanceof Element && event.target.closest('button, a')) playCue(this.engine, 'tap');
    };
    document.addEventListener('keydown', onKey);
    document.addEventListener('click', onClick, true);
    const stopSound = startSound(this.engine);
    if (window.__quaymarkBench === true)
      window.__quaymarkRuntime = { engine: this.engine, dispatch: this.dispatch, fireClock: () => this.fireClock() };
    this.stops = [
      () => document.removeEventListener('keydown', onKey),
      () => document.removeEventListener('click', onClick, true),
      stopSound,
      () => this.setClock(null),
      () => this.notices.stop(),
      // The landing page is drawn at the browser's own size.
      () => applyZoom(100),
    ];
  }

  detach(): void {
    for (const stop of this.stops) stop();
    this.stops = [];
    this.listener = null;
  }

  /** A player's action: applied, saved and sounded by the engine. */
  readonly dispatch = (action: Action): void => {
    this.take(this.engine.call('runtime.dispatch', { action, now: performance.now(), saveAside: true }));
  };

  /** The effects with the save's text in place, read before any other engine call replaces it. */
  private resolved(effects: readonly RuntimeEffect[]): readonly RuntimeEffect[] {
    if (!effects.some((effect) => effect.type === 'save' && 'aside' in effect)) return effects;
    const text = this.engine.asideText();
    return effects.map((effect) =>
      effect.type === 'save' && 'aside' in effect ? { type: 'save', key: effect.key, value: text } : effect,
    );
  }

  /** Takes an answer to a call outside the runtime's own inputs (another voyage put in play). */
  readonly answer = (answer: RuntimeAnswer): void => this.take(answer);

  /** Performs effects answered outside the runtime's own inputs (a kept voyage deleted). */
  readonly effects = (effects: readonly RuntimeEffect[]): void => this.perform(this.resolved(effects));

  private take(answer: RuntimeAnswer): void {
    const effects = this.resolved(answer.effects);
    const before = this.view;
    let state = before.state;
    if (answer.state) state = answer.state;
    else if (answer.changed || answer.patch) state = { ...state, ...answer.patch };
    if (state !== before.state || answer.hour !== before.hour || answer.ready !== before.ready) {
      this.view = { state, hour: answer.hour, ready: answer.ready };
      this.listener?.(this.view);
    }
    this.perform(effects);
  }

  private perform(effects: readonly RuntimeEffect[]): void {
    for (const effect of effects) {
      switch (effect.type) {
        case 'clock':
          this.setClock(effect.intervalMs);
          break;
        case 'navigate':
          navigate(effect.route);
          break;
        case 'news':
          this.notices.news(effect);
          break;
        case 'toast':
          this.notices.toast(effect.text);
          break;
        case 'save':
          if ('value' in effect) this.saveWritten(effect.key, writeStored(effect.key, effect.value));
          break;
        case 'remove':
          this.saveWritten(effect.key, removeStored(effect.key));
          break;
        case 'standing':
          this.notices.standing(effect.text);
          break;
        case 'zoom':
          performZoomEffects(this.engine, [effect]);
          break;
        default:
          performSoundEffect(effect);
      }
    }
  }

  /** Tells the engine how a write went, only when it went otherwise than the key's last one. */
  private saveWritten(key: string, written: boolean): void {
    if ((this.written.get(key) ?? true) === written) return;
    this.written.set(key, written);
    this.perform(this.engine.call('runtime.saveWritten', { key, written }).effects);
  }

  /** Stops the timer, and starts it afresh for an interval: a part-hour already gone is dropped. */
  private setClock(intervalMs: number | null): void {
    if (this.timer !== null) window.clearInterval(this.timer);
    this.timer = null;
    if (intervalMs === null) return;
    this.timer = window.setInterval(() => this.fireClock(), intervalMs / this.scale);
  }

  /** One hour has passed on the clock. */
  private fireClock(): void {
    this.take(this.engine.call('runtime.hourElapsed', { now: performance.now(), saveAside: true }));
  }
}
