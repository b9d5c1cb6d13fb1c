// The runtime's notices: the short toast, the news toast for today's newest
// alert, and the standing notice that stays while its cause lasts (a voyage
// that cannot be saved). Kept outside the game's state so that showing one re-renders
// only the notices, not every screen.
import type { Tone } from '../engine/types';

export const TOAST_MS = 3200;
export const NEWS_MS = 5000;

export interface Toast {
  readonly serial: number;
  readonly text: string;
}

export interface News {
  readonly serial: number;
  readonly id: number;
  readonly tone: Tone;
  readonly text: string;
}

export interface NoticeView {
  readonly toast: Toast | null;
  readonly news: News | null;
  readonly standing: string | null;
}

export class Notices {
  private view: NoticeView = { toast: null, news: null, standing: null };
  private serial = 0;
  private readonly timers = new Set<number>();
  private listener: ((view: NoticeView) => void) | null = null;

  current(): NoticeView {
    return this.view;
  }

  listen(listener: ((view: NoticeView) => void) | null): void {
    this.listener = listener;
  }

  /**
   * Shows the text at once in place of any toast. It clears after 3200 ms
   * unless another toast took its place meanwhile, even one with the same
   * text, which then stays its own full time.
   */
  toast(text: string): void {
    const toast = { serial: ++this.serial, text };
    this.set({ ...this.view, toast });
    this.later(TOAST_MS, () => {
      if (this.view.toast === toast) this.set({ ...this.view, toast: null });
    });
  }

  /** Shows a news entry for 5 s; a newer one replaces it and starts its own display. */
  news(entry: { readonly id: number; readonly tone: Tone; readonly text: string }): void {
    const news = { serial: ++this.serial, ...entry };
    this.set({ ...this.view, news });
    this.later(NEWS_MS, () => {
      if (this.view.news === news) this.set({ ...this.view, news: null });
    });
  }

  /** Shows the text until it is replaced or cleared (null); no timer. */
  standing(text: string | null): void {
    if (text !== this.view.standing) this.set({ ...this.view, standing: text });
  }

  /** Cancels the pending clears, when the runtime stops. */
  stop(): void {
    for (const timer of this.timers) window.clearTimeout(timer);
    this.timers.clear();
  }

  private later(ms: number, run: () => void): void {
    const timer = window.setTimeout(() => {
      this.timers.delete(timer);
      run();
    }, ms);
    this.timers.add(timer);
  }

  private set(view: NoticeView): void {
    this.view = view;
    this.listener?.(view);
  }
}
