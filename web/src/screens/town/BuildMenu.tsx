// The build menu of the home quarter: the categories and every building with
// its picture, cost, count and whether it can be raised now.
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { useCatalogue } from '../fleet/useCatalogue';
import { buildingCount, buildingMaterials } from './buildings';

const CATEGORIES = [
  ['all', 'All'],
  ['housing', 'Housing'],
  ['trade', 'Trade'],
  ['production', 'Production'],
  ['faith', 'Faith'],
] as const;

interface BuildMenuProps {
  readonly category: string;
  readonly onCategory: (category: string) => void;
  readonly onOpen: (building: string) => void;
}

export function BuildMenu({ category, onCategory, onOpen }: BuildMenuProps) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const shown = catalogue.buildings.filter((b) => category === 'all' || b.cat === category);
  return (
    <aside class="side build town-side" aria-label="Build menu">
      <section>
        <h2>Build</h2>
        <div class="build-categories" role="group" aria-label="Building category">
          {CATEGORIES.map(([id, label]) => (
            <button
              key={id}
              type="button"
              class={`wood small ${id === category ? 'wood-gold' : 'wood-dark'}`}
              aria-pressed={id === category}
              onClick={() => onCategory(id)}
            >
              {label}
            </button>
          ))}
        </div>
      </section>
      <section>
        <ul class="build-list">
          {shown.map((b) => {
            const count = buildingCount(state, b.id);
            const ready = engine.call('buildCheck', { id: b.id }).reason === null;
            const cost = [
              `${engine.call('formatGold', { amount: b.gold })} gold`,
              ...buildingMaterials(b, catalogue.goods).map((m) => `${m.units} ${m.name.toLowerCase()}`),
            ].join(' · ');
            return (
              <li key={b.id}>
                <button type="button" class="bitem build-entry" onClick={() => onOpen(b.id)}>
                  <img class="bitem-tile build-tile" src={`/assets/buildings/${b.id}.jpg`} alt="" />
                  <span class="bitem-text">
                    <b>{b.name}</b>
                    <small>{cost}</small>
                  </span>
                  {count > 0 && <span class="pill build-count">{b.id === 'kontor' ? `Lv ${count}` : `×${count}`}</span>}
                  {ready && <span class="build-ready" role="img" title="Ready to build" aria-label="Ready to build" />}
                </button>
              </li>
            );
          })}
        </ul>
      </section>
    </aside>
  );
}
