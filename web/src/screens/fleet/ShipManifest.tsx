// What the ship carries: her provisions and a "Sell" chip per good aboard.
import type { Catalogue } from '../../engine/calls/catalogue';
import type { GoodId, Ship } from '../../engine/types';

interface ShipManifestProps {
  readonly ship: Ship;
  readonly catalogue: Catalogue;
  readonly onSell: (good: GoodId) => void;
}

export function ShipManifest({ ship, catalogue, onSell }: ShipManifestProps) {
  const aboard = catalogue.goods.filter((good) => (ship.cargo[good.id]?.qty ?? 0) > 0);
  return (
    <div class="manifest">
      <span class="manifest-provisions">
        <span class="manifest-swatch" aria-hidden="true" />
        Provisions · {catalogue.constants.PROVISIONS}
      </span>
      {aboard.length === 0 && <span class="muted">No cargo in the bays.</span>}
      {aboard.map((good) => {
        const lot = ship.cargo[good.id];
        const qty = lot?.qty ?? 0;
        const avg = lot?.avg ?? 0;
        return (
          <button
            key={good.id}
            type="button"
            class="sell-chip"
            aria-label={`Sell ${good.name}: ${qty} aboard, paid ${avg} each`}
            onClick={() => onSell(good.id)}
          >
            <img src={`/assets/goods/${good.id}.png`} alt="" />
            <span class="sell-chip-text">
              <span>
                {good.name} · {qty}
              </span>
              <span class="muted">paid {avg}</span>
            </span>
            <span class="sell-chip-act">Sell</span>
          </button>
        );
      })}
    </div>
  );
}
