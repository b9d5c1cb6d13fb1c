// Hands a good aboard to the market to be sold there, while the ship is in
// port; at sea it only says why not.
import { navigate } from '../../navigation/router';
import type { GoodId, Ship } from '../../engine/types';
import { useGame } from '../../runtime/GameProvider';

export function useSellFromShip(ship: Ship): (good: GoodId) => void {
  const { dispatch, toast, setSelling } = useGame();
  return (good) => {
    if (ship.voyage) {
      toast(`${ship.name} is at sea. Her cargo can be sold once she docks.`);
      return;
    }
    setSelling(good);
    dispatch({ type: 'view', port: ship.port });
    navigate('/game/market');
  };
}
