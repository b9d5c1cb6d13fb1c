// The Kontor of the home quarter: its storage, the quarter's daily purse and
// the goods it holds.
import { navigate } from '../../navigation/router';
import { ProgressBar } from '../../components/ProgressBar';
import { useGold } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { useCatalogue } from '../fleet/useCatalogue';

export function KontorCard() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const gold = useGold();
  const level = engine.call('kontorLevel', {});
  const used = engine.call('cargoWeight', { cargo: state.kontor });
  const cap = engine.call('storageCapacity', {});
  const tax = engine.call('taxIncome', {});
  const wages = engine.call('wageBill', {});
  const purse = tax - wages;
  const fill = used / Math.max(1, cap);
  const goods = catalogue.goods.filter((good) => (state.kontor[good.id]?.qty ?? 0) > 0);

  return (
    <section class="panel kontor-card" aria-label="Kontor of House Aurel">
      <p class="caption">
        Level {level} · {used} / {cap} dock storage
      </p>
      <h2>Kontor of House Aurel</h2>
      <p class="kontor-purse">
        Taxes {gold(tax)} − wages {gold(wages)} ={' '}
        <strong class={purse >= 0 ? 'up' : 'down'}>
          {purse >= 0 ? '+' : '−'}
          {Math.abs(purse).toFixed(1)} gold a day
        </strong>
      </p>
      <ProgressBar percent={fill * 100} label="Dock storage used" risk={fill > 0.85} thin />
      {goods.length === 0 ? (
        <p class="muted">The Kontor is empty.</p>
      ) : (
        <dl class="kontor-goods">
          {goods.map((good) => (
            <div key={good.id}>
              <dt>{good.name}</dt>
              <dd>{state.kontor[good.id]?.qty}</dd>
            </div>
          ))}
        </dl>
      )}
      <button type="button" class="wood" onClick={() => navigate('/game/market')}>
        Trade &amp; store goods
      </button>
    </section>
  );
}
