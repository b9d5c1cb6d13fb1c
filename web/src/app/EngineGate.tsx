// The engine, loaded the first time a game screen is shown: the landing page
// never waits for it and stands without it.
import type { ComponentChildren } from 'preact';
import { useEffect, useLayoutEffect, useState } from 'preact/hooks';
import type { Engine } from '../engine/engine';
import { EngineProvider } from '../engine/EngineContext';
import { markReady } from './ready';

let loading: Promise<Engine> | null = null;

function engineOnce(): Promise<Engine> {
  loading ??= import('../engine/engine').then(({ loadEngine }) => loadEngine());
  return loading;
}

export function EngineGate({ children }: { readonly children?: ComponentChildren }) {
  const [engine, setEngine] = useState<Engine | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  useEffect(() => {
    let shown = true;
    engineOnce().then(
      (loaded) => shown && setEngine(loaded),
      (error: unknown) => shown && setFailure(error instanceof Error ? error.message : String(error)),
    );
    return () => {
      shown = false;
    };
  }, []);
  useLayoutEffect(() => {
    if (engine) markReady();
  }, [engine]);
  if (failure !== null) return <p class="not-found">The game could not start: {failure}</p>;
  // On a slow machine the engine takes a moment: say so rather than show an empty page.
  if (!engine)
    return (
      <p class="not-found engine-loading" role="status">
        Opening the ledgers…
      </p>
    );
  return <EngineProvider engine={engine}>{children}</EngineProvider>;
}
