// The automated route: the good and the two ports the ship trades between on
// her own, what a unit earns at today's prices, and the buttons to start,
// change or stop it.
import { useState } from 'preact/hooks';
import { GoodOptions } from '../../components/GoodOptions';
import { useEngine } from '../../engine/EngineContext';
import type { GoodId, PortId, Ship } from '../../engine/types';
import { useGame } from '../../runtime/GameProvider';
import { ReasonButton } from '../../components/ReasonButton';
import { goodName, portName, useCatalogue } from './useCatalogue';

export function RoutePanel({ ship }: { readonly ship: Ship }) {
  const engine = useEngine();
  if (engine.call('kontorLevel', {}) === 0) {
    return (
      <section class="panel ship-panel route" aria-label="Automated route">
        <h2>Automated route</h2>
        <p class="muted">Build a Kontor to run automated routes.</p>
      </section>
    );
  }
  return <RouteChooser ship={ship} />;
}

function RouteChooser({ ship }: { readonly ship: Ship }) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { dispatch, toast } = useGame();
  const home = engine.call('homePort', {});
  const [good, setGood] = useState<GoodId>(ship.route?.good ?? 'iron');
  const [buyAt, setBuyAt] = useState<PortId>(ship.route?.buyAt ?? (home === 'varenne' ? 'lumeth' : 'varenne'));
  const [sellAt, setSellAt] = useState<PortId>(ship.route?.sellAt ?? home);
  const quote = engine.call('routeQuote', { good, buyAt, sellAt });
  const amount = engine.call('formatGold', { amount: Math.abs(quote.profit) });

  const start = () => {
    dispatch({ type: 'route', shipId: ship.id, route: { good, buyAt, sellAt } });
    toast(
      `${ship.name} will run ${goodName(catalogue, good).toLowerCase()} from ${portName(catalogue, buyAt)} to ${portName(catalogue, sellAt)}.`,
    );
  };
  const stop = () => {
    dispatch({ type: 'route', shipId: ship.id, route: null });
    toast(`${ship.name} is back under your orders.`);
  };

  const ports = catalogue.ports.map((port) => (
    <option key={port.id} value={port.id}>
      {port.name}
    </option>
  ));
  return (
    <section class="panel ship-panel route" aria-label="Automated route">
      <h2>Automated route</h2>
      <p class="muted">
        The ship buys a full hold, sells it and repeats. Routes earn 10% less than trading by hand, and the master answers
        storms and pirates himself — he only fights if the ship is well armed.
      </p>
      <div class="route-choices">
        <label>
          <span>Buy</span>
          <select aria-label="Buy" value={good} onChange={(event) => setGood(event.currentTarget.value)}>
            <GoodOptions />
          </select>
        </label>
        <label>
          <span>at</span>
          <select aria-label="at" value={buyAt} onChange={(event) => setBuyAt(event.currentTarget.value)}>
            {ports}
          </select>
        </label>
        <label>
          <span>Sell at</span>
          <select aria-label="Sell at" value={sellAt} onChange={(event) => setSellAt(event.currentTarget.value)}>
            {ports}
          </select>
        </label>
      </div>
      <dl class="route-summary">
        <div>
          <dt>Profit per unit at today’s prices</dt>
          <dd class={quote.profit >= 0 ? 'up' : 'down'}>
            {quote.profit >= 0 ? `▲ + ${amount}` : `▼ − ${amount}`}
          </dd>
        </div>
        <div>
          <dt>Round trip</dt>
          <dd>{quote.hours} hours</dd>
        </div>
      </dl>
      <div class="route-buttons">
        <ReasonButton reason={quote.reason} variant="wood-gold" onAct={start}>
          {ship.route ? 'Change route' : 'Start route'}
        </ReasonButton>
        {ship.route && (
          <button type="button" class="wood wood-dark" onClick={stop}>
            Stop route
          </button>
        )}
      </div>
    </section>
  );
}
