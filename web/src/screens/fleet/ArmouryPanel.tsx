// The armoury: what arms the ship carries against her capacity, what the
// armourer of her port sells and at what price, and the buttons to buy.
import { useGold } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import type { CatalogueArmsItem as CatalogueArms } from '../../engine/calls/catalogue';
import type { Ship } from '../../engine/types';
import { useGame } from '../../runtime/GameProvider';
import { ReasonButton } from '../../components/ReasonButton';
import { portName, useCatalogue } from './useCatalogue';

/** How a count of an arms item is named in the notice after buying. */
function unitsName(item: CatalogueArms['id'], qty: number): string {
  if (item === 'powder') return qty === 1 ? 'keg of powder' : 'kegs of powder';
  return item === 'cannon' ? 'cannon' : 'swords';
}

export function ArmouryPanel({ ship }: { readonly ship: Ship }) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const available = engine.call('shipAvailable', { shipId: ship.id });
  const armourer = available ? catalogue.armourers[ship.port] : undefined;
  const port = portName(catalogue, ship.port);
  const intro = armourer
    ? `${port} sells arms. They ride on the gun deck and take no hold space.`
    : available
      ? `There is no armourer in ${port}. Sail to a port that sells arms.`
      : `${ship.name} must be docked to take arms aboard.`;
  return (
    <section id="armoury" class="panel ship-panel armoury" aria-label="Armoury">
      <h2>
        Armoury{armourer ? ` · ${armourer.name}` : ''}
      </h2>
      <p class="muted">{intro}</p>
      <ul class="arms-rows">
        {catalogue.arms.map((item) => (
          <ArmsRow key={item.id} ship={ship} item={item} sold={armourer ? item.id in armourer.sells : false} />
        ))}
      </ul>
    </section>
  );
}

function ArmsRow({ ship, item, sold }: { readonly ship: Ship; readonly item: CatalogueArms; readonly sold: boolean }) {
  const engine = useEngine();
  const { dispatch, toast } = useGame();
  const offer = engine.call('armsQuote', { shipId: ship.id, item: item.id });
  const gold = useGold();

  const buy = (asked: number) => {
    const qty = Math.min(asked, offer.max);
    dispatch({ type: 'arm', shipId: ship.id, arm: item.id, qty });
    toast(`${qty} ${unitsName(item.id, qty)} aboard ${ship.name} · − ${gold(qty * offer.price)} gold`);
  };

  return (
    <li class="arms-row" data-arm={item.id}>
      <div class="arms-text">
        <p>
          <strong>{item.name}</strong>{' '}
          <span class="arms-have">
            {offer.have} / {offer.cap}
          </span>
        </p>
        <p class="muted arms-note">{item.note}</p>
        <p class="arms-price">
          {sold ? `${offer.price} gold a ${item.unit}` : `Sold at ${engine.call('armsSoldAt', { item: item.id })}`}
        </p>
      </div>
      {sold && (
        <div class="arms-buttons">
          <ReasonButton reason={offer.reason} barredLabel={`+${item.lot}`} variant="wood-dark" onAct={() => buy(item.lot)}>
            +{item.lot}
          </ReasonButton>
          <ReasonButton
            reason={offer.reason}
            barredLabel={offer.have >= offer.cap ? 'Full' : 'Fill'}
            onAct={() => buy(offer.cap)}
          >
            Fill · {gold(offer.max * offer.price)}
          </ReasonButton>
        </div>
      )}
    </li>
  );
}
