// The side panel of a foreign port: who rules it, its tariff, risk and
// happening, what its market pays well for or sells cheap, its places, and
// the way home.
import { Link } from '../../navigation/router';
import { useEngine } from '../../engine/EngineContext';
import type { PortId } from '../../engine/types';
import { useGame } from '../../runtime/GameProvider';
import { counted, percent, portName, useCatalogue } from '../fleet/useCatalogue';
import type { Place } from './usePlaces';

interface CityPanelProps {
  readonly port: PortId;
  readonly home: PortId;
  readonly places: readonly Place[];
}

const FAIR = 'Nothing in particular — fair prices.';

export function CityPanel({ port, home, places }: CityPanelProps) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { dispatch } = useGame();
  const info = catalogue.ports.find((p) => p.id === port);
  const name = portName(catalogue, port);
  const homeName = portName(catalogue, home);
  const activity = engine.call('cityActivity', { port });
  const trade = engine.call('tradeHighlights', { port });

  return (
    <aside class="side town-side city-panel" aria-label={`About ${name}`}>
      <section>
        <p class="caption">{info?.region}</p>
        <h2 class="city-name">{name}</h2>
        <p class="city-ruler">{info?.ruler}</p>
        <div class="city-pills">
          <span class="pill">Tariff {percent(engine.call('tariffRate', { port }))}</span>
          <span class="pill">{info?.riskLabel}</span>
        </div>
        <div class="city-happening">
          <p>
            <strong>
              {activity.icon} {activity.name}
            </strong>
            {activity.left > 0 && <span class="muted"> {counted(activity.left, 'day', 'days')} left</span>}
          </p>
          <p class="muted">{activity.note}</p>
        </div>
      </section>
      <section>
        <h3>Pays well for</h3>
        <TradeRows rows={trade.dear} />
        <h3>Sells cheap</h3>
        <TradeRows rows={trade.cheap} />
      </section>
      <section>
        <h3>Places in town</h3>
        <ul class="city-places">
          {places.map((place) => (
            <li key={place.id}>
              <Link href={place.href} class="bitem city-place">
                <span class="bitem-tile place-tile" aria-hidden="true">
                  {place.icon}
                </span>
                <span class="bitem-text">
                  <b>{place.name}</b>
                  <small>{place.note}</small>
                </span>
              </Link>
            </li>
          ))}
        </ul>
      </section>
      <section class="city-foot">
        <p>Your Kontor and quarter stand in {homeName}.</p>
        <button type="button" class="wood wood-dark" onClick={() => dispatch({ type: 'view', port: home })}>
          Go to {homeName}
        </button>
      </section>
    </aside>
  );
}

function TradeRows({ rows }: { readonly rows: readonly { readonly good: string; readonly name: string; readonly price: string }[] }) {
  if (rows.length === 0) return <p class="muted">{FAIR}</p>;
  return (
    <dl class="trade-rows">
      {rows.map((row) => (
        <div key={row.good}>
          <dt>{row.name}</dt>
          <dd>{row.price}</dd>
        </div>
      ))}
    </dl>
  );
}
