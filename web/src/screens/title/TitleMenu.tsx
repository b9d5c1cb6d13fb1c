// Continue or begin, the two kinds of new voyage, and the way to play online.
import { Link, navigate } from '../../navigation/router';
import { useCatalogue } from '../../components/useCatalogue';
import type { GameState } from '../../engine/types';
import { useAuth } from '../../online/AuthContext';
import { useGame } from '../../runtime/GameProvider';
import type { VoyageMode } from './NewVoyageDialog';

/** A voyage is under way once its first day has passed or its first trade is made. */
export function voyageInProgress(state: GameState, startDay: number): boolean {
  return state.day > startDay || state.tut.soldSilk;
}

export function TitleMenu({ onNewVoyage }: { readonly onNewVoyage: (mode: VoyageMode) => void }) {
  const { state } = useGame();
  const { user } = useAuth();
  const catalogue = useCatalogue();
  const going = voyageInProgress(state, catalogue.constants.START_DAY);
  return (
    <nav class="title-menu" aria-label="Title menu">
      <button type="button" class="wood" onClick={() => navigate(state.home ? '/game/map' : '/game/start')}>
        {going ? 'Continue' : 'Begin'}
      </button>
      <button type="button" class="wood wood-gold" onClick={() => onNewVoyage('normal')}>
        New Voyage
      </button>
      <button type="button" class="wood wood-dark" onClick={() => onNewVoyage('relaxed')}>
        New Relaxed Voyage
      </button>
      <Link href="/game/account" class="wood wood-dark title-online">
        Multiplayer · {user ? user.displayName || user.email : 'sign in'}
      </Link>
    </nav>
  );
}
