// Every ship of the fleet at her place for this hour, and the wrecks of today.
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import type { GameState, Ship } from '../../engine/types';
import { LostShipMarker } from './LostShipMarker';
import { VesselMarker } from './VesselMarker';

type Scene = GameState['scenes'][number];

interface ShipsLayerProps {
  readonly hour: number;
  readonly running: boolean;
  readonly currentId: string;
  readonly todayScenes: readonly Scene[];
  /** The ships on the chart: a ship lent to the Admiral sails with his fleet, off the map. */
  readonly fleet: readonly Ship[];
}

export function ShipsLayer({ hour, running, currentId, todayScenes, fleet }: ShipsLayerProps) {
  const engine = useEngine();
  const { state: game, dispatch } = useGame();
  const choose = (id: string) => dispatch({ type: 'ship', id });
  const latest = todayScenes[todayScenes.length - 1];
  const lost = todayScenes.filter((scene) => !game.ships.some((s) => s.id === scene.shipId));
  return (
    <div class="world-layer world-ships">
      {fleet.map((ship, index) => {
        const atSea = ship.voyage !== null;
        const at = engine.call('shipPosition', { shipId: ship.id, hour: atSea ? hour + 1 : hour });
        const scene = atSea ? todayScenes.find((s) => s.shipId === ship.id) : undefined;
        return (
          <VesselMarker
            key={ship.id}
            ship={ship}
            index={index}
            at={at}
            hoursLeft={atSea ? engine.call('hoursToArrival', { shipId: ship.id, hour }) : 0}
            selected={ship.id === currentId}
            scene={scene}
            focus={latest ? latest.shipId === ship.id : ship.id === currentId}
            sailing={atSea && running}
            glideMs={atSea && running ? 5000 / game.speed : 600}
            status={engine.call('shipStatusLine', { shipId: ship.id, hour })}
            onChoose={choose}
          />
        );
      })}
      {lost.map((scene) => (
        <LostShipMarker key={scene.id} scene={scene} focus={scene === latest} />
      ))}
    </div>
  );
}
