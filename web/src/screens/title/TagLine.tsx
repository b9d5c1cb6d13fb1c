// The line under the title menu: the place, the season and year, the house,
// and for a signed-in player how the cloud save stands.
import { useCatalogue } from '../../components/useCatalogue';
import { useEngine } from '../../engine/EngineContext';
import type { CloudPhase } from '../../engine/calls/online';
import { useAuth } from '../../online/AuthContext';
import { useGame } from '../../runtime/GameProvider';

function cloudNote(phase: CloudPhase): string {
  if (phase === 'error') return ' · cloud save failed';
  if (phase === 'saved') return ' · saved to cloud';
  return ' · signed in';
}

export function TagLine() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const { user, cloud } = useAuth();
  const date = engine.call('calendarOf', { day: state.day });
  return (
    <p class="title-tagline">
      Vuva 1404 · {catalogue.seasons[date.season]}, Year {date.year} · House Aurel{user ? cloudNote(cloud.phase) : ''}
    </p>
  );
}
