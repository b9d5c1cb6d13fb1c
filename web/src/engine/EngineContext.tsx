// Hands the one engine facade to every component.
import { createContext } from 'preact';
import type { ComponentChildren } from 'preact';
import { useContext } from 'preact/hooks';
import type { Engine } from './engine';

const EngineContext = createContext<Engine | null>(null);

export function EngineProvider({ engine, children }: { readonly engine: Engine; readonly children?: ComponentChildren }) {
  return <EngineContext.Provider value={engine}>{children}</EngineContext.Provider>;
}

/** The engine: synchronous, typed JSON calls for queries, quotes and checks. */
export function useEngine(): Engine {
  const engine = useContext(EngineContext);
  if (!engine) throw new Error('useEngine must be used inside <EngineProvider>');
  return engine;
}
