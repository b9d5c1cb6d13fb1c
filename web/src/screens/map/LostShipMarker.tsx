// Where a ship went down today: the hazard, its plate and the lost ship's name.
import { HazardVignette } from '../../frame/HazardVignette';
import { HAZARD_LABELS } from '../../frame/hazardLabels';
import type { GameState } from '../../engine/types';
import { MarkerDrawing } from './MarkerDrawing';
import { useMarkerPlacing } from './markerPlace';
import { plateName } from './mapModel';
import { HazardPlate } from './VesselMarker';

type Scene = GameState['scenes'][number];

export function LostShipMarker({ scene, focus }: { readonly scene: Scene; readonly focus: boolean }) {
  const placing = useMarkerPlacing();
  const place = placing.at(scene.x, scene.y);
  return (
    <div
      class="lost-ship"
      aria-hidden="true"
      data-focus-x={focus ? scene.x : undefined}
      data-focus-y={focus ? scene.y : undefined}
      style={{ transform: `translate(${place.left}px, ${place.top}px)` }}
    >
      <MarkerDrawing unit={placing.unit}>
        <HazardVignette kind={scene.kind} sunk={scene.sunk} />
        <HazardPlate text={HAZARD_LABELS[scene.kind]} />
        <g class="lost-plate" transform="translate(0 50)">
          <rect x="-58" y="-10" width="116" height="20" rx="6" />
          <text y="3.2">{plateName(scene.name, 13)} · lost</text>
        </g>
      </MarkerDrawing>
    </div>
  );
}
