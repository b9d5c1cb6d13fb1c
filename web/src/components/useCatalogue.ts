// The catalogue, read from the engine once per engine and shared by every screen.
import type { Engine } from '../engine/engine';
import type { Catalogue } from '../engine/calls/catalogue';
import { useEngine } from '../engine/EngineContext';

const cache = new WeakMap<Engine, Catalogue>();

export function catalogueOf(engine: Engine): Catalogue {
  let catalogue = cache.get(engine);
  if (!catalogue) {
    catalogue = engine.call('catalogue', {});
    cache.set(engine, catalogue);
  }
  return catalogue;
}

export function useCatalogue(): Catalogue {
  return catalogueOf(useEngine());
}
