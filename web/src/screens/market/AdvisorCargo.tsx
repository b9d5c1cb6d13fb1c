// One good aboard: what it fetches here against the best port she can reach.
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useTexts } from '../../components/useTexts';
import type { CargoAdvice } from '../../engine/calls/advisor';

export function AdvisorCargo({ advice }: { readonly advice: CargoAdvice }) {
  const catalogue = useCatalogueIndex();
  const texts = useTexts();
  const good = catalogue.good(advice.good).name;
  const carry = advice.best !== null && advice.difference > 0;
  const where = advice.best !== null ? catalogue.port(advice.best).name : null;
  return (
    <li>
      <span class="advisor-lot">
        {advice.qty} {good}
        {advice.contraband && <span class="advisor-mark bad">contraband</span>}
      </span>
      <span>here {texts.gold(advice.here)}</span>
      <span>
        {where !== null ? `${where} ${texts.gold(advice.there)} · ${texts.hours(advice.days)}` : 'no port open to her'}
      </span>
      <b class={carry ? 'advisor-verdict carry' : 'advisor-verdict'}>
        {carry ? `Carry it: +${texts.gold(advice.difference)}` : 'Sell here'}
      </b>
    </li>
  );
}
