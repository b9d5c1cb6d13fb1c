// The painted town: the picture covering the view, the Kontor marker at home,
// a pin on every place, and the town sign at the top left.
import type { PortId } from '../../engine/types';
import { useEngine } from '../../engine/EngineContext';
import { PlacePin } from './PlacePin';
import { TownSign } from './TownSign';
import type { Place } from './usePlaces';

interface TownViewProps {
  readonly port: PortId;
  readonly atHome: boolean;
  readonly places: readonly Place[];
  readonly label: string;
}

export function TownView({ port, atHome, places, label }: TownViewProps) {
  const engine = useEngine();
  return (
    <section class="town-view" aria-label={label}>
      <TownSign port={port} atHome={atHome} />
      <div class="town-canvas">
        <div class="town-stage">
          <img
            class="town-picture"
            src="/assets/town.jpg"
            alt="Painted view of a walled harbour town with half-timbered houses, a cathedral, market square, a counting-house on the quay and ships"
          />
          {atHome && (
            <div class="kontor-marker" style={{ left: '40%', top: '68%' }}>
              <span class="kontor-pill">Kontor · Level {engine.call('kontorLevel', {})}</span>
              <span class="kontor-ground" aria-hidden="true" />
            </div>
          )}
          {places.map((place) => (
            <PlacePin key={place.id} place={place} />
          ))}
        </div>
      </div>
    </section>
  );
}
