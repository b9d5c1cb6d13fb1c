// The home harbour with every ship of the fleet afloat at her berth, and the
// signpost to the shipyard.
import { useRef } from 'preact/hooks';
import { Link, navigate } from '../../navigation/router';
import { useEngine } from '../../engine/EngineContext';
import type { Ship } from '../../engine/types';
import { ShipStatusLine } from '../../frame/ShipStatusLine';
import { useGame } from '../../runtime/GameProvider';
import { SHIP_SCALE, shipPicture } from './shipPictures';
import { counted, portName, useCatalogue } from './useCatalogue';
import { useFillWindow } from './useFillWindow';
import './fleet.css';

/** Where the ships lie, in percent of the harbour picture; ship i takes berth i mod 8. */
const BERTHS: readonly (readonly [number, number])[] = [
  [52, 62],
  [70, 38],
  [87, 60],
  [69, 84],
  [52, 24],
  [86, 22],
  [90, 86],
  [40, 88],
];

export function HarbourScreen() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const root = useRef<HTMLElement>(null);
  useFillWindow(root);
  const port = portName(catalogue, engine.call('homePort', {}));
  const wages = engine.call('formatGold', { amount: engine.call('wageBill', {}) });
  const current = engine.call('currentShip', {}).id;

  return (
    <main ref={root} class="harbour" aria-label="Your fleet">
      <div class="harbour-stage">
        <img class="harbour-picture" src="/assets/harbour.jpg" alt={`Painted view of the harbour of ${port} and the open sea`} />
        <div class="harbour-spot" style={{ left: '30%', top: '60%' }}>
          <Link href="/game/fleet/shipyard" class="view-pin harbour-signpost" aria-label="Shipyard: see the ships for sale">
            <span class="view-pin-note harbour-signpost-note" aria-hidden="true">
              Ships for sale, their size, demands and price
            </span>
            <span class="view-pin-pill harbour-signpost-pill" aria-hidden="true">
              <span class="harbour-signpost-icon">⚒</span> Shipyard
            </span>
          </Link>
        </div>
        {state.ships.map((ship, index) => (
          <BerthedShip key={ship.id} ship={ship} index={index} current={ship.id === current} />
        ))}
      </div>
      <div class="view-sign harbour-sign">
        <h1 class="sign fleet-plank">Harbour of {port}</h1>
        <span class="tag">
          {counted(state.ships.length, 'ship', 'ships')} · wages {wages} a day
        </span>
        <span class="tag">Click a ship to go aboard</span>
      </div>
    </main>
  );
}

function BerthedShip({ ship, index, current }: { readonly ship: Ship; readonly index: number; readonly current: boolean }) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { dispatch } = useGame();
  const cls = catalogue.shipClasses.find((c) => c.id === ship.type);
  const [left, top] = BERTHS[index % BERTHS.length] ?? [50, 50];
  const docked = engine.call('shipAvailable', { shipId: ship.id });
  const width = 17 * (SHIP_SCALE[ship.type] ?? 1);
  return (
    <div class="berth" style={{ left: `${left}%`, top: `${top}%` }}>
      <button
        type="button"
        class={`berthed-ship${current ? ' current' : ''}${docked ? '' : ' away'}`}
        style={{ width: `${width}cqw`, '--bob-delay': `${-1.1 * index}s` }}
        onClick={() => {
          dispatch({ type: 'ship', id: ship.id });
          navigate('/game/fleet/ship');
        }}
      >
        <img class="berthed-picture" src={shipPicture(ship.type)} alt="" />
        {/* Named by what it shows, so that the name spoken is the one seen. */}
        <span class="sr-only">Go aboard </span>
        <span class="berthed-label">
          <strong>{ship.name}</strong>
          <span>
            {cls?.name} · <ShipStatusLine ship={ship} />
          </span>
          <span>
            Hold {engine.call('holdUsed', { shipId: ship.id })} / {cls?.hold} · ⚔ {engine.call('firepower', { shipId: ship.id })}
          </span>
        </span>
      </button>
    </div>
  );
}
