// The catalogue looked up by id: goods and ports by their ids, ports by position.
import type { Catalogue, CatalogueGood, CataloguePort } from '../engine/calls/catalogue';
import { useCatalogue } from './useCatalogue';

export interface CatalogueIndex extends Catalogue {
  readonly good: (id: string) => CatalogueGood;
  readonly port: (id: string) => CataloguePort;
  /** Position of a port in catalogue order, by which the travel table is kept. */
  readonly portIndex: (id: string) => number;
}

const cache = new WeakMap<Catalogue, CatalogueIndex>();

function indexOf(catalogue: Catalogue): CatalogueIndex {
  const goods = new Map(catalogue.goods.map((g) => [g.id, g]));
  const ports = new Map(catalogue.ports.map((p, i) => [p.id, { port: p, index: i }]));
  // An id the catalogue lacks falls back to the first entry rather than breaking the screen.
  return {
    ...catalogue,
    good: (id) => goods.get(id) ?? catalogue.goods[0]!,
    port: (id) => ports.get(id)?.port ?? catalogue.ports[0]!,
    portIndex: (id) => ports.get(id)?.index ?? 0,
  };
}

export function useCatalogueIndex(): CatalogueIndex {
  const catalogue = useCatalogue();
  let found = cache.get(catalogue);
  if (!found) {
    found = indexOf(catalogue);
    cache.set(catalogue, found);
  }
  return found;
}
