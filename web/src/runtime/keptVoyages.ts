// The voyages kept on this device, for the title screen: the page reads the
// storage keys the engine names and performs what it answers; which voyages
// there are, what they show and what is refused (and why) is the engine's.
import type { RuntimeAnswer, RuntimeEffect } from '../engine/calls/runtime';
import type { BackupList, StoredKeys, VoyageFacts, VoyageList } from '../engine/calls/voyages';
import type { Engine } from '../engine/engine';
import type { GameState } from '../engine/types';
import { readStored } from '../platform/storage';

/** What a call came to: its result, or the engine's reason for refusing it (nothing was changed). */
export type Outcome<T> = { readonly ok: T } | { readonly refused: string };

function attempt<T>(call: () => T): Outcome<T> {
  try {
    return { ok: call() };
  } catch (error) {
    // By name: importing the class would pull the engine's loader into the first page's bundle.
    if (error instanceof Error && error.name === 'EngineError') return { refused: error.message };
    throw error;
  }
}

interface Performer {
  readonly answer: (answer: RuntimeAnswer) => void;
  readonly effects: (effects: readonly RuntimeEffect[]) => void;
}

export class KeptVoyages {
  constructor(
    private readonly engine: Engine,
    private readonly host: Performer,
  ) {}

  private storage(): StoredKeys {
    const storage: Record<string, string | null> = {};
    for (const key of this.engine.call('voyages.keys', {}).all) storage[key] = readStored(key);
    return storage;
  }

  /** Every call that puts another voyage in play: what is stored, and both clocks. */
  private replacing() {
    return { storage: this.storage(), playedAt: Date.now(), now: performance.now(), saveAside: true };
  }

  /** The new game once the engine accepted it; its effects (saves, the clock) are performed. */
  private put(call: () => RuntimeAnswer & { readonly state: GameState }): Outcome<GameState> {
    const outcome = attempt(call);
    if ('ok' in outcome) {
      this.host.answer(outcome.ok);
      return { ok: outcome.ok.state };
    }
    return outcome;
  }

  list(): VoyageList {
    return this.engine.call('voyages.list', { storage: this.storage(), playedAt: Date.now() });
  }

  continueWith(slot: number): Outcome<GameState> {
    return this.put(() => this.engine.call('voyages.switch', { ...this.replacing(), slot }));
  }

  startNew(mode: 'normal' | 'relaxed', level: string): Outcome<GameState> {
    // The reducer keeps the seed's low 32 bits.
    return this.put(() => this.engine.call('voyages.new', { ...this.replacing(), seed: Date.now(), mode, level }));
  }

  remove(slot: number): Outcome<true> {
    return attempt(() => {
      this.host.effects(this.engine.call('voyages.delete', { slot, storage: this.storage() }).effects);
      return true as const;
    });
  }

  backups(): BackupList {
    return this.engine.call('voyages.backups', { storage: this.storage() });
  }

  goBack(id: string): Outcome<GameState> {
    const { storage, now, saveAside } = this.replacing();
    return this.put(() => this.engine.call('voyages.goBack', { storage, now, saveAside, id }));
  }

  /** The voyage in play as a file's text, with a name to offer. */
  fileText(): { readonly text: string; readonly name: string } {
    return this.engine.call('voyages.writeFile', { storage: this.storage() });
  }

  /** What a file holds, checked without changing anything. */
  check(text: string): Outcome<VoyageFacts> {
    return attempt(() => this.engine.call('voyages.readFile', { text }));
  }

  open(text: string): Outcome<GameState> {
    return this.put(() => this.engine.call('voyages.openFile', { ...this.replacing(), text }));
  }
}
