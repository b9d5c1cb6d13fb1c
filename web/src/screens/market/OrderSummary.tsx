// The order's sums: what the goods cost or fetch, tariff and tax, the total,
// and for a sale the profit and how the market will move.
import { useEngine } from '../../engine/EngineContext';
import type { Texts } from '../../components/useTexts';
import { useGame } from '../../runtime/GameProvider';
import type { MarketModel } from './marketModel';

/** A number as its shortest decimal: 100 × 0.003 reads 0.3, not 0.30000000000000004. */
function shortDecimal(n: number): string {
  return String(Number(n.toPrecision(12)));
}

export function OrderSummary({ model, texts }: { readonly model: MarketModel; readonly texts: Texts }) {
  const engine = useEngine();
  const { shown, qty: n, side } = model;
  const g = texts.gold;

  if (side === 'move') {
    return (
      <div class="market-summary">
        <Row label={model.storageMode ? 'From the dock storage to the ship' : 'From the ship to the dock storage'} value="No cost" />
        <p class="market-muted">
          {model.atHome
            ? 'Citizens draw the goods they need from the Kontor.'
            : 'Goods wait here until a ship loads them or you sell them at this market.'}
        </p>
      </div>
    );
  }

  const buying = side === 'buy';
  const tariffLine = `Tariff ${Math.round(100 * shown.rate)}%`;
  return (
    <div class="market-summary">
      {buying ? (
        <>
          <Row label={n > 1 ? 'Average buy price' : 'Buy price'} value={`${g(shown.unit)} × ${n}`} />
          <Row label="Subtotal" value={g(shown.sub)} />
        </>
      ) : (
        <>
          <Row label="You paid, on average" value={`${g(shown.held.avg)} × ${n} = ${g(model.costBasis)}`} />
          <Row label={n > 1 ? 'Selling at, on average' : 'Selling at'} value={`${g(shown.unit)} × ${n} = ${g(shown.sub)}`} />
          {shown.backed > 0 && (
            <p class="market-backed">
              ▲ High demand: {shown.backed === n ? 'every unit' : `${shown.backed} of ${n} units`} paid at least{' '}
              {Math.round(100 * engine.call('guaranteedMargin', {}))}% over your cost, after tariff
            </p>
          )}
        </>
      )}
      <Row label={tariffLine} value={`${buying ? '+' : '−'} ${g(shown.tariff)}`} />
      {shown.tax > 0 && <Row label="Salt tax" value={`− ${g(shown.tax)}`} />}
      <hr />
      <div class="market-total">
        <span>{buying ? 'You pay' : 'You receive'}</span>
        <b>{g(shown.total)}</b>
      </div>
      {buying && <GoldLeft total={shown.total} texts={texts} />}
      {!buying && n > 0 && <ProfitRow model={model} texts={texts} />}
      {!buying && (
        <p class="market-muted">
          {model.belowUsual > 0.005
            ? `This market is ${Math.round(100 * model.belowUsual)}% below its usual price and recovers 2% a day.`
            : `Each unit sold lowers the price here by ${shortDecimal(100 * engine.call('depthStep', { good: model.good.id }))}%.`}
        </p>
      )}
    </div>
  );
}

function Row({ label, value }: { readonly label: string; readonly value: string }) {
  return (
    <div class="market-line">
      <span>{label}</span>
      <span>{value}</span>
    </div>
  );
}

function GoldLeft({ total, texts }: { readonly total: number; readonly texts: Texts }) {
  const { state: game } = useGame();
  return <Row label="Gold left after" value={texts.gold(game.gold - total)} />;
}

function ProfitRow({ model, texts }: { readonly model: MarketModel; readonly texts: Texts }) {
  const { profit, costBasis, qty: n } = model;
  const gain = profit >= 0;
  const share = costBasis > 0 ? ` · ${gain ? '+' : '−'}${Math.abs(Math.round((profit / costBasis) * 100))}% on what you paid` : '';
  return (
    <div class={gain ? 'market-profit gain' : 'market-profit loss'}>
      <span>
        <b>{gain ? 'Profit' : 'Loss'}</b>
        <small>
          {texts.gold(Math.abs(profit / n))} a unit{share}
        </small>
      </span>
      <b>{gain ? `▲ + ${texts.gold(Math.abs(profit))}` : `▼ − ${texts.gold(Math.abs(profit))}`}</b>
    </div>
  );
}
