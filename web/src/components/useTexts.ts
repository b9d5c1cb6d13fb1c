// Texts the engine writes for every screen alike: gold amounts and days as hours.
// Both depend only on their number, so answers are kept for the next render.
import { useEngine } from '../engine/EngineContext';
import type { Engine } from '../engine/engine';

export interface Texts {
  /** `formatGold`: rounded, with thousands separators. */
  readonly gold: (amount: number) => string;
  /** `daysAsHours`: "168 hours" for 7 days. */
  readonly hours: (days: number) => string;
}

const cache = new WeakMap<Engine, Texts>();
const KEEP = 2000;

function remembered(answer: (n: number) => string): (n: number) => string {
  const known = new Map<number, string>();
  return (n) => {
    let text = known.get(n);
    if (text === undefined) {
      if (known.size >= KEEP) known.clear();
      text = answer(n);
      known.set(n, text);
    }
    return text;
  };
}

export function textsOf(engine: Engine): Texts {
  let found = cache.get(engine);
  if (!found) {
    found = {
      gold: remembered((amount) => engine.call('formatGold', { amount })),
      hours: remembered((days) => engine.call('daysAsHours', { days })),
    };
    cache.set(engine, found);
  }
  return found;
}

export function useTexts(): Texts {
  return textsOf(useEngine());
}

/** Gold as every screen writes it. */
export function useGold(): (amount: number) => string {
  return useTexts().gold;
}
