// What the chosen port pays well for and what it sells cheap, by its price
// multipliers: up to three goods each, trade goods only.
import { useMemo } from 'preact/hooks';
import { useCatalogue } from '../../components/useCatalogue';
import { useEngine } from '../../engine/EngineContext';
import type { CataloguePort } from '../../engine/calls/catalogue';
import { useGame } from '../../runtime/GameProvider';

interface TradeRow {
  readonly id: string;
  readonly name: string;
  readonly price: string;
}

const FAIR = 'Nothing in particular — fair prices.';

function TradeRows({ heading, rows }: { readonly heading: string; readonly rows: readonly TradeRow[] }) {
  return (
    <>
      <h3>{heading}</h3>
      {rows.length === 0 ? (
        <p class="side-text">{FAIR}</p>
      ) : (
        <ul class="trade-rows" aria-label={heading}>
          {rows.map((row) => (
            <li key={row.id}>
              <span>{row.name}</span>
              <b>{row.price}</b>
            </li>
          ))}
        </ul>
      )}
    </>
  );
}

export function PortTrade({ port }: { readonly port: CataloguePort }) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const { dear, cheap } = useMemo(() => {
    const goods = catalogue.goods
      .filter((good) => !good.material)
      .map((good) => ({
        good,
        mult: engine.call('priceMultiplier', { port: port.id, good: good.id }),
        price: engine.call('marketPrice', { port: port.id, good: good.id }),
      }));
    const gold = (amount: number) => engine.call('formatGold', { amount });
    // Array.prototype.sort is stable: equal multipliers keep catalogue order.
    return {
      dear: goods
        .filter((entry) => entry.mult > 1.05)
        .sort((a, b) => b.mult - a.mult)
        .slice(0, 3)
        .map(({ good, price }) => ({ id: good.id, name: good.name, price: gold(price.sell) })),
      cheap: goods
        .filter((entry) => entry.mult < 0.95)
        .sort((a, b) => a.mult - b.mult)
        .slice(0, 3)
        .map(({ good, price }) => ({ id: good.id, name: good.name, price: gold(price.buy) })),
    };
  }, [engine, catalogue, port, state]);
  return (
    <section class="port-trade">
      <TradeRows heading="Pays well for" rows={dear} />
      <TradeRows heading="Sells cheap" rows={cheap} />
    </section>
  );
}
