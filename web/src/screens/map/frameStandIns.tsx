// Stand-ins for the frame's hazard pieces until they are on main.
import type { HazardKind } from '../../engine/types';

export const HAZARD_LABELS: Readonly<Record<HazardKind, string>> = {
  storm: '⚡ Thunderstorm',
  fire: '🔥 Fire on deck',
  pirates: '☠ Pirates',
  wreck: '⚓ Shipwreck',
};

export function HazardVignette(_props: { readonly kind: HazardKind; readonly sunk?: boolean }) {
  return null;
}

export function HazardShip({ struck, sailing = false }: { readonly struck?: HazardKind | null; readonly sailing?: boolean }) {
  return (
    <g class={`hz-ship ${struck ? `struck-${struck}` : sailing ? 'sailing' : 'afloat'}`}>
      <image href="/assets/ship.png" x="-24" y="-34" width="48" height="52" />
    </g>
  );
}
