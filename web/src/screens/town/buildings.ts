// How many of a building stand: houses are counted as houses, the rest by
// the quarter's building counts (the Kontor's count is its level).
import type { Catalogue, CatalogueGood } from '../../engine/calls/catalogue';

type CatalogueBuilding = Catalogue['buildings'][number];
import type { GameState } from '../../engine/types';

export function buildingCount(state: GameState, id: string): number {
  return id === 'house' ? state.houses.length : (state.built[id] ?? 0);
}

/** The materials a building asks, in its own order, with their names. */
export function buildingMaterials(building: CatalogueBuilding, goods: readonly CatalogueGood[]) {
  return Object.entries(building.mats).map(([id, units]) => ({
    id,
    units,
    name: goods.find((good) => good.id === id)?.name ?? id,
  }));
}
