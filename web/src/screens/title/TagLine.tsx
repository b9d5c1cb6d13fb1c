// The line under the title menu: the place, the season and year, the house.
import { useCatalogue } from '../../components/useCatalogue';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';

export function TagLine() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const date = engine.call('calendarOf', { day: state.day });
  return (
    <p class="title-tagline">
      Vuva 1404 · {catalogue.seasons[date.season]}, Year {date.year} · House Aurel
    </p>
  );
}
