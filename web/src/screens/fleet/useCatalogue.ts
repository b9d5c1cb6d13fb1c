// The world's fixed tables, read once from the engine and kept: the catalogue
// never changes while the page lives.
import type { Engine } from '../../engine/engine';
import type { Catalogue } from '../../engine/calls/townFleet';
import { useEngine } from '../../engine/EngineContext';
import type { GoodId, PortId } from '../../engine/types';

const read = new WeakMap<Engine, Catalogue>();

export function useCatalogue(): Catalogue {
  const engine = useEngine();
  let catalogue = read.get(engine);
  if (!catalogue) {
    catalogue = engine.call('catalogue', {});
    read.set(engine, catalogue);
  }
  return catalogue;
}

/** A port's display name. */
export function portName(catalogue: Catalogue, id: PortId): string {
  return catalogue.ports.find((port) => port.id === id)?.name ?? id;
}

/** A good's display name. */
export function goodName(catalogue: Catalogue, id: GoodId): string {
  return catalogue.goods.find((good) => good.id === id)?.name ?? id;
}

/** "1 ship", "3 ships": a count with its noun. */
export function counted(n: number, one: string, many: string): string {
  return `${n} ${n === 1 ? one : many}`;
}

/** A rate as a whole percent, halves rounded up. */
export function percent(rate: number): string {
  return `${Math.round(100 * rate)}%`;
}
