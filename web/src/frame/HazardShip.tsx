// The ship picture of a hazard scene, in the same drawing space as the
// vignettes (x −24 to 24, y −34 to 18, waterline y = 14); its motion is in hazards.css.
import type { HazardKind } from '../engine/types';
import './hazards.css';

/** The ship picture, bobbing; a struck ship moves as its hazard makes it. `sailing` bobs twice as fast. */
export function HazardShip({ struck, sailing = false }: { readonly struck?: HazardKind | null; readonly sailing?: boolean }) {
  const motion = struck ? `struck-${struck}` : sailing ? 'sailing' : 'afloat';
  return (
    <g class={`hz-ship ${motion}`}>
      <image href="/assets/ship.png" x="-24" y="-34" width="48" height="52" />
    </g>
  );
}
