// One ship in detail: her tabs, name, figures, record and orders, the cut-away of her
// hull with what she carries, the armoury and the automated route.
import { useEffect } from 'preact/hooks';
import { Link, navigate } from '../../navigation/router';
import { useEngine } from '../../engine/EngineContext';
import { ShipStatusLine } from '../../frame/ShipStatusLine';
import { useGame } from '../../runtime/GameProvider';
import { ArmouryPanel } from './ArmouryPanel';
import { RoutePanel } from './RoutePanel';
import { ShipCutaway } from './ShipCutaway';
import { ShipManifest } from './ShipManifest';
import { ShipNameField } from './ShipNameField';
import { ShipRecord } from './ShipRecord';
import { shipPicture } from './shipPictures';
import { portName, useCatalogue } from './useCatalogue';
import { useSellFromShip } from './useSellFromShip';
import './fleet.css';
import { Guard } from '../../components/Guard';

export function ShipScreen() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state, ready, dispatch, setPicking } = useGame();
  const ship = engine.call('currentShip', {});
  const cls = catalogue.shipClasses.find((c) => c.id === ship.type) ?? catalogue.shipClasses[0];
  const sell = useSellFromShip(ship);

  // The town's armourer opens this screen at its armoury.
  useEffect(() => {
    if (ready && window.location.hash === '#armoury') document.getElementById('armoury')?.scrollIntoView({ block: 'start' });
  }, [ready]);

  // The fields below start from the saved ship, so they wait for the saved game.
  if (!cls || !ready) return null;
  const id = { shipId: ship.id };
  const available = engine.call('shipAvailable', id);
  const firepower = engine.call('firepower', id);
  const readyGuns = engine.call('readyGuns', id);
  const port = portName(catalogue, ship.port);
  const claims = state.claims.length;
  const insurance =
    (ship.policy
      ? `Insured for ${engine.call('formatGold', { amount: ship.policy.left })} gold`
      : 'Not insured — see the insurer') + (claims > 0 ? ` · ${claims} to claim` : '');
  const armourers = engine
    .call('armourerPorts', {})
    .map((p) => portName(catalogue, p))
    .join(', ');
  const powderName = catalogue.arms.find((a) => a.id === 'powder')?.name.toLowerCase() ?? 'fire powder';
  const idleCannon = ship.arms.cannon - ship.arms.powder;

  return (
    <main class="ship-screen">
      <nav class="ship-row" aria-label="Your ships">
        <Link href="/game/fleet" class="tag">
          ← Harbour
        </Link>
        {state.ships.length > 1 &&
          state.ships.map((s) => (
            <button
              key={s.id}
              type="button"
              class={`wood small ${s.id === ship.id ? 'wood-gold' : 'wood-dark'}`}
              aria-pressed={s.id === ship.id}
              onClick={() => dispatch({ type: 'ship', id: s.id })}
            >
              {s.name}
            </button>
          ))}
      </nav>

      <section class="panel ship-head" aria-label={ship.name}>
        <img class="ship-head-picture" src={shipPicture(ship.type)} alt="" />
        <div class="ship-head-body">
          <p class="caption">
            {cls.name} · <ShipStatusLine ship={ship} />
          </p>
          <ShipNameField key={`${ship.id}/${ship.name}`} ship={ship} />
          <dl class="ship-figures">
            <div>
              <dt>Firepower</dt>
              <dd class={firepower === 0 ? 'warn' : 'gold'}>{firepower === 0 ? 'Unarmed' : firepower}</dd>
            </div>
            <div>
              <dt>Odds vs pirates</dt>
              <dd>{engine.call('winChance', id)}%</dd>
            </div>
            <div>
              <dt>Hold</dt>
              <dd>
                {engine.call('holdUsed', id)} / {cls.hold}
              </dd>
            </div>
          </dl>
          <Guard>
            <ShipRecord shipId={ship.id} />
          </Guard>
        </div>
      </section>

      <div class="ship-orders">
        {available && (
          <>
            <button
              type="button"
              class="wood wood-gold"
              onClick={() => {
                setPicking(true);
                navigate('/game/map');
              }}
            >
              Start voyage — choose a city on the map
            </button>
            <button
              type="button"
              class="wood"
              onClick={() => {
                dispatch({ type: 'view', port: ship.port });
                navigate('/game/market');
              }}
            >
              Trade at {port}
            </button>
          </>
        )}
        <button
          type="button"
          class="wood wood-dark"
          onClick={() => {
            if (available) dispatch({ type: 'view', port: ship.port });
            navigate('/game/insurer');
          }}
        >
          {insurance}
        </button>
      </div>

      <section class="panel ship-hull" aria-label="Hold and decks">
        <ShipCutaway
          ship={ship}
          cls={cls}
          goods={catalogue.goods}
          readyGuns={readyGuns}
          swordCap={engine.call('armsCapacity', { shipId: ship.id, item: 'swords' })}
          powderCap={engine.call('armsCapacity', { shipId: ship.id, item: 'powder' })}
          onSell={sell}
        />
        <ShipManifest ship={ship} catalogue={catalogue} onSell={sell} />
        {firepower === 0 && (
          <p class="ship-warning">
            {ship.name} has no power to protect her cargo. Buy swords, cannon and fire powder where an armourer trades:{' '}
            {armourers}.
          </p>
        )}
        {idleCannon > 0 && (
          <p class="ship-warning warn">
            {idleCannon} cannon cannot fire: each needs a keg of {powderName}.
          </p>
        )}
      </section>

      <div class="ship-panels">
        <Guard>
          <ArmouryPanel key={`arms-${ship.id}`} ship={ship} />
        </Guard>
        <Guard>
          <RoutePanel key={`route-${ship.id}/${state.home ?? ''}`} ship={ship} />
        </Guard>
      </div>
    </main>
  );
}
