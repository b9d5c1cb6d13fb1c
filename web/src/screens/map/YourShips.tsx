// Every ship of the fleet, lent ones too; a click makes her the current ship.
import { useEngine } from '../../engine/EngineContext';
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useGame } from '../../runtime/GameProvider';

export function YourShips({ hour, currentId }: { readonly hour: number; readonly currentId: string }) {
  const engine = useEngine();
  const catalogue = useCatalogueIndex();
  const { state: game, dispatch } = useGame();
  return (
    <section class="world-ships-list">
      <h3>Your ships</h3>
      {game.ships.map((ship) => {
        const current = ship.id === currentId;
        const firepower = engine.call('firepower', { shipId: ship.id });
        const className = catalogue.shipClasses.find((c) => c.id === ship.type)?.name ?? ship.type;
        return (
          <button
            type="button"
            key={ship.id}
            class="bitem world-ship"
            aria-pressed={current}
            onClick={() => dispatch({ type: 'ship', id: ship.id })}
          >
            <span class="bitem-text">
              <b>
                {ship.name} · {className}
              </b>
              <small>
                {engine.call('shipStatusLine', { shipId: ship.id, hour })}
                {ship.route !== null && ' · on a route'}
              </small>
            </span>
            <span class={firepower > 0 ? 'pill world-fire armed' : 'pill world-fire'} title="Firepower">
              ⚔ {firepower}
            </span>
          </button>
        );
      })}
    </section>
  );
}
