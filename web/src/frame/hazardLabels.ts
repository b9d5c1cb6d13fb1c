// How each sea hazard is named on the map.
import type { HazardKind } from '../engine/types';

export const HAZARD_LABELS: Readonly<Record<HazardKind, string>> = {
  storm: '⚡ Thunderstorm',
  fire: '🔥 Fire on deck',
  pirates: '☠ Pirates',
  wreck: '⚓ Shipwreck',
};
