// The sign over the town: its name, where the current ship is, the course
// button when she can sail here, the town's happening and the way to the map.
import { Link } from '../../navigation/router';
import { useEngine } from '../../engine/EngineContext';
import type { PortId } from '../../engine/types';
import { ShipStatusLine } from '../../frame/ShipStatusLine';
import { useGame } from '../../runtime/GameProvider';
import { portName, useCatalogue } from '../fleet/useCatalogue';

export function TownSign({ port, atHome }: { readonly port: PortId; readonly atHome: boolean }) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state, dispatch, toast } = useGame();
  const ship = engine.call('currentShip', {});
  const name = portName(catalogue, port);
  const dockedHere = ship.port === port && engine.call('shipAvailable', { shipId: ship.id });
  const quote = engine.call('voyageQuote', { shipId: ship.id, to: port });
  const hours = engine.call('daysAsHours', { days: quote.days });
  const activity = engine.call('cityActivity', { port });
  const summary = catalogue.happenings.find((h) => h.id === activity.id)?.summary ?? '';

  const setCourse = () => {
    const speed = state.speed;
    const resume = state.resume;
    dispatch({ type: 'sail', shipId: ship.id, to: port });
    if (speed === 0) dispatch({ type: 'speed', speed: resume });
    toast(`${ship.name} sets course for ${name} — ${hours}.`);
  };

  return (
    <div class="view-sign town-sign">
      <h1 class="sign town-plank">{name}</h1>
      <span class="tag town-ship">
        {atHome && '⌂ Your home base · '}
        {dockedHere
          ? `${ship.name} is docked here`
          : (
            <>
              {ship.name}: <ShipStatusLine ship={ship} />
            </>
          )}
      </span>
      {quote.blocked === null && (
        <button type="button" class="wood wood-gold town-course" onClick={setCourse}>
          Set course here · {hours}
        </button>
      )}
      {activity.id !== 'quiet' && (
        <span class="tag town-happening" title={activity.note}>
          {activity.icon} {activity.name} — {summary.toLowerCase()}
        </span>
      )}
      <Link href="/game/map" class="tag town-back">
        ← Map
      </Link>
    </div>
  );
}
