// Continue or begin, the two kinds of new voyage, a voyage from a file, and
// the way to play online.
import { Link } from '../../navigation/router';
import { useCatalogue } from '../../components/useCatalogue';
import type { GameState } from '../../engine/types';
import { useAuth } from '../../online/AuthContext';
import { useGame } from '../../runtime/GameProvider';
import type { VoyageMode } from './NewVoyageDialog';

/** A voyage is under way once its first day has passed or its first trade is made. */
export function voyageInProgress(state: GameState, startDay: number): boolean {
  return state.day > startDay || state.tut.soldSilk;
}

/** Where a voyage in play is continued: the chooser until it has a home port. */
export function continueRoute(state: GameState): string {
  return state.home ? '/game/map' : '/game/start';
}

interface TitleMenuProps {
  readonly onContinue: () => void;
  readonly onNewVoyage: (mode: VoyageMode) => void;
  readonly onOpenFile: () => void;
}

export function TitleMenu({ onContinue, onNewVoyage, onOpenFile }: TitleMenuProps) {
  const { state } = useGame();
  const { user } = useAuth();
  const catalogue = useCatalogue();
  const going = voyageInProgress(state, catalogue.constants.START_DAY);
  return (
    <nav class="title-menu" aria-label="Title menu">
      <button type="button" class="wood" onClick={onContinue}>
        {going ? 'Continue' : 'Begin'}
      </button>
      <button type="button" class="wood wood-gold" onClick={() => onNewVoyage('normal')}>
        New Voyage
      </button>
      <button type="button" class="wood wood-dark" onClick={() => onNewVoyage('relaxed')}>
        New Relaxed Voyage
      </button>
      <button type="button" class="wood wood-dark title-small" onClick={onOpenFile}>
        Open a voyage file
      </button>
      <Link href="/game/account" class="wood wood-dark title-online title-small">
        Multiplayer · {user ? user.displayName || user.email : 'sign in'}
      </Link>
    </nav>
  );
}
