// "What fills the hold" and the four hulls of the shipyard.
import { GOODS, SHIPS } from './landingContent';

export function LandingGoods() {
  return (
    <section class="landing-band landing-goods" aria-labelledby="landing-goods-heading">
      <h2 id="landing-goods-heading">What fills the hold</h2>
      <ul class="landing-goods-grid">
        {GOODS.map(([id, name, kind]) => (
          <li key={id} data-good={id}>
            <img src={`/assets/goods/${id}.png`} alt="" width={64} height={64} loading="lazy" />
            <strong>{name}</strong>
            <small>{kind}</small>
          </li>
        ))}
      </ul>
    </section>
  );
}

export function LandingFleet() {
  return (
    <section id="fleet" class="landing-section landing-fleet">
      <p class="landing-kicker">The shipyard</p>
      <h2>Four hulls, four jobs</h2>
      <p>Bigger is not always better: a fast ship beats a full one when prices are about to turn.</p>
      <ul class="landing-ships">
        {SHIPS.map((ship) => (
          <li key={ship.id} class="parch landing-ship" data-ship={ship.id}>
            <img src={`/assets/ships/${ship.id}.png`} alt={ship.alt} loading="lazy" />
            <h3>{ship.name}</h3>
            <dl>
              <div>
                <dd>{ship.hold}</dd>
                <dt>Hold</dt>
              </div>
              <div>
                <dd>{ship.speed}</dd>
                <dt>Speed</dt>
              </div>
              <div>
                <dd>{ship.gunPorts}</dd>
                <dt>Gun ports</dt>
              </div>
            </dl>
            <small>{ship.unlock}</small>
          </li>
        ))}
      </ul>
    </section>
  );
}
