// The price map over the chart: under every port, the chosen good's buying
// and selling price, on a chip coloured by the selling price.
import type { PriceMapModel } from './priceMapModel';
import { inkOn, rampColour, shareOf } from './priceMapModel';

export function PriceMapLayer({ model, goodName }: { readonly model: PriceMapModel; readonly goodName: string }) {
  return (
    <>
      {model.prices.map(({ port, buy, sell }) => {
        const share = shareOf(sell, model.low, model.high);
        return (
          <div
            key={port.id}
            class="price-chip"
            style={{ left: `${port.x}%`, top: `${port.y}%`, background: rampColour(share), color: inkOn(share) }}
            aria-label={`${goodName} at ${port.name}: buy ${buy}, sell ${sell}`}
            data-port={port.id}
          >
            <span>
              <small>buy</small> {buy}
            </span>
            <span>
              <small>sell</small> <b>{sell}</b>
            </span>
          </div>
        );
      })}
    </>
  );
}
