// The three ranks of the quarter: their people, their needs met or unmet, and
// whether their houses are rising.
import { useEngine } from '../../engine/EngineContext';
import { counted } from '../fleet/useCatalogue';

export function NeedsStrip() {
  const engine = useEngine();
  const ranks = engine.call('quarterRanks', {});
  return (
    <section class="needs-strip" aria-label="Needs of the quarter">
      {ranks.map((rank) => (
        <div class="needs-rank" key={rank.rank}>
          <h3>
            {rank.rank} · {rank.people}
          </h3>
          <ul class="needs-list">
            {rank.needs.map((need) => (
              <li key={need.label} class={`need ${need.ok ? 'met' : 'unmet'}`}>
                {need.ok ? '✓' : '✕'} {need.label}
              </li>
            ))}
          </ul>
          <p class="muted needs-status">
            {counted(rank.houses, 'house', 'houses')} · {rank.status}
          </p>
        </div>
      ))}
    </section>
  );
}
