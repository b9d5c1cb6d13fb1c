// Names and counts as the fleet, town and dock screens write them.
import type { Catalogue } from '../../engine/calls/catalogue';
import type { GoodId, PortId } from '../../engine/types';

export { useCatalogue } from '../../components/useCatalogue';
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
