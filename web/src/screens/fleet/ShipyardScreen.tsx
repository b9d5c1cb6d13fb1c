// The shipyard of the port in view: every class of ship with her price here,
// her figures, what the shipwrights ask of the house, and the buy button.
import { Link, navigate } from '../../navigation/router';
import { useGold } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import type { CatalogueShipClass } from '../../engine/calls/catalogue';
import type { PortId } from '../../engine/types';
import { useGame } from '../../runtime/GameProvider';
import { ReasonButton } from '../../components/ReasonButton';
import { SHIP_SCALE, shipPicture } from './shipPictures';
import { counted, portName, useCatalogue } from './useCatalogue';
import './fleet.css';

export function ShipyardScreen() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const port = state.view;
  const name = portName(catalogue, port);
  const gold = useGold();
  const factor = catalogue.shipyards[port]?.factor ?? 1;
  const d = Math.round((factor - 1) * 100);
  const deviation = d === 0 ? 'the list price' : `${Math.abs(d)}% ${d < 0 ? 'below' : 'above'} the list price`;
  // The first port with the smallest factor, in catalogue order.
  const cheapest = catalogue.ports.reduce((best, p) =>
    (catalogue.shipyards[p.id]?.factor ?? 1) < (catalogue.shipyards[best.id]?.factor ?? 1) ? p : best,
  );

  return (
    <main class="shipyard">
      <div class="fleet-row">
        <Link href="/game/town" class="tag">
          ← {name}
        </Link>
        <h1 class="sign fleet-plank">Shipyard of {name}</h1>
        <span class="tag">Treasury {gold(state.gold)} gold</span>
        <span class="tag">
          {counted(state.ships.length, 'ship', 'ships')} in your fleet · wages {gold(engine.call('wageBill', {}))} a day
        </span>
      </div>
      <p class="shipyard-intro">
        The shipwrights of every town ask their own price. Here it is {deviation}; the cheapest yard is at {cheapest.name}. A
        ship bought here is launched at {name}, empty and unarmed, so one of your ships must be docked here unless this is
        your home. Bigger hulls ask more of your house before the shipwrights will lay them down.
      </p>
      <ul class="shipyard-cards">
        {catalogue.shipClasses.map((cls) => (
          <ShipClassCard key={cls.id} cls={cls} port={port} />
        ))}
      </ul>
    </main>
  );
}

function ShipClassCard({ cls, port }: { readonly cls: CatalogueShipClass; readonly port: PortId }) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state, dispatch, toast } = useGame();
  const price = catalogue.shipyards[port]?.prices[cls.id] ?? cls.cost;
  const priceText = engine.call('formatGold', { amount: price });
  const reason = engine.call('shipPurchaseCheck', { ship: cls.id, port });
  // Rank, Kontor and favour are demands on the house; gold, a full fleet or a
  // ship in port can be put right here and now.
  const met = engine.call('shipUnlocked', { ship: cls.id });
  const unlock = cls.unlock === 'Always available' ? 'nothing — always available' : cls.unlock;
  const figures: readonly (readonly [string, string | number])[] = [
    ['Hold', cls.hold],
    ['Bays', cls.bays],
    ['Masts', cls.masts],
    ['Speed', `×${cls.speed}`],
    ['Crew', cls.crew],
    ['Gun ports', cls.gunPorts],
  ];

  const buy = () => {
    dispatch({ type: 'buyShip', ship: cls.id, port });
    toast(`A new ${cls.name} joins your fleet at ${portName(catalogue, port)}, unarmed.`);
    navigate('/game/fleet');
  };

  return (
    <li class="panel yard-card" data-class={cls.id}>
      <div class="yard-slip">
        <img src={shipPicture(cls.id)} alt={`A ${cls.name}`} style={{ width: `${78 * (SHIP_SCALE[cls.id] ?? 1)}%` }} />
      </div>
      <div class="yard-title">
        <h2>{cls.name}</h2>
        <span class={`yard-price${state.gold < price ? ' warn' : ''}`}>{priceText} gold</span>
      </div>
      <dl class="yard-figures">
        {figures.map(([label, value]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <p class={`yard-badge ${met ? 'yes' : 'no'}`}>
        {met ? '✓' : '✕'} Requires: {unlock}
      </p>
      <ReasonButton reason={reason} variant="wood-gold" onAct={buy}>
        Buy · {priceText} gold
      </ReasonButton>
    </li>
  );
}
