// The insurer of the port in view: claims to collect, and for every ship her
// plan or the four covers this insurer would write.
import { useMemo } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';
import { useGame, useHour } from '../../runtime/GameProvider';
import { PlaceHeader } from '../bank/PlaceHeader';
import { useGold } from '../../components/useTexts';
import { ClaimList } from './ClaimList';
import { ShipCover } from './ShipCover';
import '../bank/bank.css';
import './insurer.css';

export function InsurerScreen() {
  const engine = useEngine();
  const { state, dispatch, toast } = useGame();
  const hour = useHour();
  const gold = useGold();
  const desk = useMemo(() => engine.call('insurerDesk', { port: state.view, hour }), [engine, state, hour]);

  const claim = (id: number) => {
    const row = desk.claims.find((c) => c.id === id);
    if (!row) return;
    dispatch({ type: 'claim', id });
    toast(`The insurer pays ${gold(row.pay)} gold for ${row.ship}.`);
  };
  const insure = (shipId: string, cover: number) => {
    const ship = desk.ships.find((s) => s.id === shipId);
    const quote = ship?.quotes.find((q) => q.cover === cover);
    if (!ship || !quote) return;
    dispatch({ type: 'insure', shipId, cover });
    const paid = quote.first > 0 ? ` · − ${gold(quote.first)} gold` : ' · first 30 days free';
    toast(`${ship.name} is insured for ${gold(quote.insured)} gold${paid}`);
  };
  const cancel = (shipId: string) => {
    const ship = desk.ships.find((s) => s.id === shipId);
    if (!ship) return;
    dispatch({ type: 'uninsure', shipId });
    toast(`The insurance on ${ship.name} is cancelled.`);
  };

  return (
    <main class="finance-screen insurer-screen">
      <PlaceHeader
        portName={desk.port.name}
        sign={`Insurer of ${desk.port.name}`}
        treasury={gold(desk.gold)}
        negative={desk.gold < 0}
        terms={`Promotion here: ${desk.offer.text}`}
      />
      <p class="finance-intro">
        A plan covers one ship for a year ({desk.term} days). You choose the insured amount as 1, 2, 3 or 5 times her
        price and pay a premium every {desk.period} days. When a thunderstorm, deck fire, pirate attack or shipwreck costs
        you cargo, repairs, a toll or the ship herself, the insurer owes you the loss at what it cost you, up to the
        insured amount. Collect it here or at any other insurer.
      </p>
      <ClaimList claims={desk.claims} total={desk.claimsTotal} onClaim={claim} />
      <div class="insurer-ships">
        {desk.ships.map((ship) => (
          <ShipCover
            key={ship.id}
            ship={ship}
            desk={desk}
            onInsure={(cover) => insure(ship.id, cover)}
            onCancel={() => cancel(ship.id)}
          />
        ))}
      </div>
    </main>
  );
}
