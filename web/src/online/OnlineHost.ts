// Performs what the engine's online session asks for: requests with fetch,
// the browser's store, the cloud timer, notices and actions for the game; and
// feeds back answers, timer runs and the window hiding. One per page.
import type { Engine } from '../engine/engine';
import type { MethodName, ParamsOf } from '../engine/calls';
import type { OnlineAnswer, OnlineEffect, OnlineOperation, OnlineView } from '../engine/calls/online';
import type { Action } from '../engine/types';
import { BUILD_ADDRESSES } from './addresses';
import { ApiError } from './ApiError';
import { readOnlineKeys, removeKey, writeKey } from './storage';

/** What the game runtime lends the online session. */
export interface GameHooks {
  readonly dispatch: (action: Action) => void;
  readonly toast: (text: string) => void;
}

type Input = Extract<MethodName, `online.${string}`>;
// The params of an input without the clock, which the host adds.
type WithoutNow<T> = T extends unknown ? Omit<T, 'now'> : never;
type RequestEffect = Extract<OnlineEffect, { type: 'request' }>;

// A request that hangs is given up as unreachable.
const REQUEST_TIMEOUT_MS = 30_000;

declare global {
  interface Window {
    /**
     * Called by the desktop shell when its window closes (it waits at most a
     * few seconds): makes the hide-time save and settles once no request of
     * the online session is in flight.
     */
    quaymarkClose?: () => Promise<void>;
  }
}

const OFFLINE_VIEW: OnlineView = {
  ready: true,
  user: null,
  config: null,
  cloud: { phase: 'off' },
  choice: null,
  securityPage: '',
};

export class OnlineHost {
  private view: OnlineView = OFFLINE_VIEW;
  private viewText = '';
  private started = false;
  private hooks: GameHooks | null = null;
  private readonly held: OnlineEffect[] = []; // notices and actions before the game is lent
  private readonly listeners = new Set<(view: OnlineView) => void>();
  private readonly operations = new Map<number, { resolve: (value: unknown) => void; reject: (error: ApiError) => void }>();
  private readonly timers = new Map<string, number>();
  private inFlight = 0;
  private readonly whenIdle: (() => void)[] = [];

  constructor(
    private readonly engine: Engine,
    private readonly clock: () => number = () => Date.now(),
  ) {
    try {
      this.apply(engine.call('online.start', { now: this.clock(), storage: readOnlineKeys(), ...BUILD_ADDRESSES }));
      this.started = true;
    } catch (error) {
      // A page built with malformed service addresses plays on without the online mode.
      console.error(error);
    }
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') this.input('online.hidden', {});
    });
    window.addEventListener('pagehide', () => this.input('online.hidden', {}));
    window.quaymarkClose = () => this.close();
  }

  /** The window closes: the hide-time save, then every request in flight settled. */
  close(): Promise<void> {
    this.input('online.hidden', {});
    if (this.inFlight === 0) return Promise.resolve();
    return new Promise((resolve) => this.whenIdle.push(resolve));
  }

  current(): OnlineView {
    return this.view;
  }

  subscribe(listener: (view: OnlineView) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** Lends the game's dispatcher and notices; returns the release. */
  bind(hooks: GameHooks): () => void {
    this.hooks = hooks;
    for (const effect of this.held.splice(0)) this.perform(effect);
    return () => {
      if (this.hooks === hooks) this.hooks = null;
    };
  }

  /** An input that answers at once (timer, hiding, choice, restart, view). */
  input<M extends Input>(method: M, params: WithoutNow<ParamsOf<M>>): void {
    if (!this.started) return;
    this.apply(this.engine.call(method, { ...params, now: this.clock() } as ParamsOf<M>) as OnlineAnswer);
  }

  /** An operation that settles later: its value, or an ApiError. */
  operation<M extends Input>(method: M, params: WithoutNow<ParamsOf<M>>): Promise<unknown> {
    if (!this.started) return Promise.reject(new ApiError('The online mode is not available in this build.', 0));
    let answer: OnlineOperation;
    try {
      answer = this.engine.call(method, { ...params, now: this.clock() } as ParamsOf<M>) as OnlineOperation;
    } catch (error) {
      return Promise.reject(new ApiError(error instanceof Error ? error.message : String(error), 0));
    }
    const settled = new Promise<unknown>((resolve, reject) => this.operations.set(answer.op, { resolve, reject }));
    this.apply(answer);
    return settled;
  }

  private apply(answer: OnlineAnswer): void {
    // Most inputs (the cloud timer above all) change nothing on screen: the
    // screens re-render only for a view that differs.
    const text = JSON.stringify(answer.view);
    const changed = text !== this.viewText;
    if (changed) {
      this.view = answer.view;
      this.viewText = text;
    }
    for (const effect of answer.effects) this.perform(effect);
    if (changed) for (const listener of this.listeners) listener(this.view);
  }

  private perform(effect: OnlineEffect): void {
    switch (effect.type) {
      case 'request':
        void this.send(effect);
        break;
      case 'store':
        writeKey(effect.key, effect.value);
        break;
      case 'remove':
        removeKey(effect.key);
        break;
      case 'notice':
        if (this.hooks) this.hooks.toast(effect.text);
        else this.held.push(effect);
        break;
      case 'dispatch':
        if (this.hooks) this.hooks.dispatch(effect.action);
        else this.held.push(effect);
        break;
      case 'timer': {
        window.clearInterval(this.timers.get(effect.name));
        this.timers.delete(effect.name);
        if (effect.every !== null) {
          const name = effect.name;
          this.timers.set(name, window.setInterval(() => this.input('online.timer', { name }), effect.every));
        }
        break;
      }
      case 'settle': {
        const waiting = this.operations.get(effect.op);
        this.operations.delete(effect.op);
        if (effect.error) waiting?.reject(new ApiError(effect.error.message, effect.error.status));
        else waiting?.resolve(effect.value ?? null);
        break;
      }
    }
  }

  private async send(request: RequestEffect): Promise<void> {
    this.inFlight += 1;
    try {
      await this.exchange(request);
    } finally {
      // After the answer was fed back, so a request it leads to (the save
      // after a token refresh) counts as in flight first.
      this.inFlight -= 1;
      if (this.inFlight === 0) for (const resolve of this.whenIdle.splice(0)) resolve();
    }
  }

  private async exchange(request: RequestEffect): Promise<void> {
    let status = 0;
    let body = '';
    let reached = false;
    try {
      const response = await fetch(request.url, {
        method: request.method,
        headers: request.headers,
        body: request.body ?? null,
        cache: 'no-store',
        credentials: 'omit',
        referrerPolicy: 'no-referrer',
        // A save made as the window hides may outlive it.
        keepalive: request.keepAlive,
        signal: request.keepAlive ? null : AbortSignal.timeout(REQUEST_TIMEOUT_MS),
      });
      status = response.status;
      body = await response.text();
      reached = true;
    } catch {
      reached = false;
    }
    if (reached) this.input('online.answer', { id: request.id, status, body });
    else this.input('online.answer', { id: request.id, unreachable: true });
  }
}

const hosts = new WeakMap<Engine, OnlineHost>();

/** The page's one online host for this engine. */
export function onlineHost(engine: Engine): OnlineHost {
  let host = hosts.get(engine);
  if (!host) {
    host = new OnlineHost(engine);
    hosts.set(engine, host);
  }
  return host;
}
