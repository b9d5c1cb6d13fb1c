// Hands a good aboard to the market to be sold there, while the ship is in
// port and her own; at sea or with the Admiral it only says why not.
import { useEngine } from '../../engine/EngineContext';
import { navigate } from '../../navigation/router';
import type { GoodId, Ship } from '../../engine/types';
import { useGame } from '../../runtime/GameProvider';

export function useSellFromShip(ship: Ship): (good: GoodId) => void {
  const engine = useEngine();
  const { dispatch, toast, setSelling } = useGame();
  return (good) => {
    if (!engine.call('shipAvailable', { shipId: ship.id })) {
      toast(
        engine.call('shipLent', { shipId: ship.id })
          ? `${ship.name} is with the Admiral's fleet.`
          : `${ship.name} is at sea. Her cargo can be sold once she docks.`,
      );
      return;
    }
    setSelling(good);
    dispatch({ type: 'view', port: ship.port });
    navigate('/game/market');
  };
}
