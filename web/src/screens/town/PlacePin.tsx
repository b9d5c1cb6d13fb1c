// A place on the town picture: a pill with its icon and name over a pulsing
// beacon, the note shown above it while pointed at or focused.
import { Link } from '../../navigation/router';
import type { Place } from './usePlaces';

export function PlacePin({ place }: { readonly place: Place }) {
  return (
    <div class="place-spot" style={{ left: `${place.x}%`, top: `${place.y}%` }} data-place={place.id}>
      <Link
        href={place.href}
        class={`view-pin place-pin${place.id === 'market' ? ' place-pin-major' : ''}`}
        aria-label={`${place.name}: ${place.note}`}
      >
        <span class="view-pin-note place-note" aria-hidden="true">
          {place.note}
        </span>
        <span class="view-pin-pill place-pill" aria-hidden="true">
          <span class="place-icon">{place.icon}</span>
          <span class="place-name">{place.name}</span>
        </span>
        <span class="place-beacon" aria-hidden="true" />
      </Link>
    </div>
  );
}
