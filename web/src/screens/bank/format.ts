// Figures as the bank and the insurer write them.
import { useCallback } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';

/** Gold written by the engine's formatGold: rounded, with thousands separators. */
export function useGoldText(): (amount: number) => string {
  const engine = useEngine();
  return useCallback((amount: number) => engine.call('formatGold', { amount }), [engine]);
}

/** "1 day", "2 days". */
export function daysText(days: number): string {
  return days === 1 ? '1 day' : `${days} days`;
}
