// Dock storage in the port in view: what was bought here, what lies in it,
// what a further lot costs, and the price and holding in every town.
import { Link, navigate } from '../../navigation/router';
import { useGold } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { ReasonButton } from '../../components/ReasonButton';
import { portName, useCatalogue } from '../fleet/useCatalogue';
import './dock.css';

export function DockScreen() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state, dispatch, toast } = useGame();
  const port = state.view;
  const name = portName(catalogue, port);
  const gold = useGold();
  const { DOCK_LOT: lot, DOCK_MAX: limit } = catalogue.constants;
  const price = gold(engine.call('dockLotPrice', { port }));
  const bought = engine.call('dockCapacity', { port });
  const home = engine.call('homePort', {});
  // Before a house is founded there is no Kontor to store in.
  const storage = engine.call('storageAt', { port });
  const reason = engine.call('dockCheck', { port });
  const held = storage ? catalogue.goods.filter((good) => (storage.cargo[good.id]?.qty ?? 0) > 0) : [];

  const buy = () => {
    dispatch({ type: 'buyDock', port });
    toast(`Bought ${lot} units of dock storage at ${name} · − ${price} gold`);
  };

  return (
    <main class="dock">
      <div class="dock-row">
        <Link href="/game/town" class="tag">
          ← {name}
        </Link>
        <h1 class="sign dock-plank">Dock storage of {name}</h1>
        <span class="tag">Treasury {gold(state.gold)} gold</span>
        <span class="tag tag-bright">
          Price here: {price} gold for {lot} units
        </span>
      </div>
      <p class="dock-intro">
        Dock storage lets you buy goods at this market and pile them up on the quay, to load onto a ship or sell here when
        the price is better. You start with none in any town and buy it lot by lot, town by town, up to {gold(limit)} units
        in each.
        {port === home &&
          ' At home it is the storage of your Kontor: your citizens and your buildings draw from it, and each Kontor level above the first adds 120 units.'}{' '}
        You buy into it and sell from it at this market at any time, with or without a ship in port. When one of your ships
        is docked here, the market also moves goods between the storage and her hold, at no cost. The first lot in a town
        needs a ship docked there, unless it is your home.
      </p>
      <div class="dock-panels">
        <section class="panel dock-panel" aria-label="Buy dock storage">
          <header>
            <h2>Buy dock storage</h2>
            <span>{price} gold a lot</span>
          </header>
          <dl class="dock-figures">
            <div>
              <dt>Bought here</dt>
              <dd>{gold(bought)}</dd>
            </div>
            <div>
              <dt>In use</dt>
              <dd>{gold(storage?.used ?? 0)}</dd>
            </div>
            <div>
              <dt>Room in all</dt>
              <dd>{gold(storage?.cap ?? 0)}</dd>
            </div>
          </dl>
          <p class={`dock-badge ${bought > 0 ? 'yes' : 'no'}`}>
            {bought > 0
              ? `✓ ${gold(bought)} units of dock storage are yours here`
              : `✕ You have no dock storage in ${name} yet`}
          </p>
          <ReasonButton reason={reason} variant="wood-gold" onAct={buy}>
            Buy {lot} units · {price} gold
          </ReasonButton>
        </section>
        <section class="panel dock-panel" aria-label="Goods in storage">
          <header>
            <h2>Goods piled here</h2>
            <span>{storage ? `${gold(storage.used)} / ${gold(storage.cap)}` : 'no storage'}</span>
          </header>
          {!storage && (
            <p class="muted">Buy a lot of storage first, then choose “Dock storage” at the market to fill it.</p>
          )}
          {storage && held.length === 0 && (
            <p class="muted">
              The storage is empty. At the market, choose “Dock storage” to buy into it, or “Store” to unload a ship.
            </p>
          )}
          {held.length > 0 && (
            <ul class="dock-goods">
              {held.map((good) => {
                const lotHeld = storage?.cargo[good.id];
                return (
                  <li key={good.id}>
                    <img src={`/assets/goods/${good.id}.png`} alt="" />
                    <span class="dock-good-name">{good.name}</span>
                    <strong>{gold(lotHeld?.qty ?? 0)}</strong>
                    <span class="muted">paid {lotHeld?.avg ?? 0} each</span>
                  </li>
                );
              })}
            </ul>
          )}
          <button type="button" class="wood" onClick={() => navigate('/game/market')}>
            Go to the market
          </button>
        </section>
        <section class="panel dock-panel" aria-label="Dock storage in every town">
          <header>
            <h2>Every town</h2>
            <span>Price a lot · yours</span>
          </header>
          <ul class="dock-towns">
            {catalogue.ports.map((p) => {
              const units = engine.call('dockCapacity', { port: p.id });
              return (
                <li key={p.id} class={p.id === port ? 'here' : undefined} aria-current={p.id === port ? 'true' : undefined}>
                  <span>{p.name}</span>
                  <span>{gold(engine.call('dockLotPrice', { port: p.id }))}</span>
                  <span class={units > 0 ? 'gold' : 'muted'}>{units > 0 ? `${gold(units)} units` : 'none'}</span>
                </li>
              );
            })}
          </ul>
        </section>
      </div>
    </main>
  );
}
