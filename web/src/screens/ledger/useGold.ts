// Gold as the ledger writes it: the engine's formatGold.
import { useCallback } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';

export function useGold(): (amount: number) => string {
  const engine = useEngine();
  return useCallback((amount: number) => engine.call('formatGold', { amount }), [engine]);
}
