// The settings of a new voyage: its rules are fixed by the mode, the player
// chooses how hard the trading is. Enter starts the voyage (the one in play is
// kept beside it); Cancel changes nothing.
import { useId } from 'preact/hooks';
import { navigate } from '../../navigation/router';
import { EffectRow } from '../../components/EffectRow';
import { Modal } from '../../components/Modal';
import { useCatalogue } from '../../components/useCatalogue';
import { useGame } from '../../runtime/GameProvider';
import { voyageInProgress } from './TitleMenu';

export type VoyageMode = 'normal' | 'relaxed';

const TEXTS: Readonly<Record<VoyageMode, { title: string; rules: string; notice: string }>> = {
  normal: {
    title: 'New voyage',
    rules: 'The full rules: you lose if imperial favour reaches 0 or the treasury stays empty.',
    notice: 'A new voyage. Choose your home base.',
  },
  relaxed: {
    title: 'New relaxed voyage',
    rules: 'A relaxed voyage cannot be lost: favour never runs out and debt never ends the game.',
    notice: 'A relaxed voyage — you cannot lose. Choose your home base.',
  },
};

interface NewVoyageDialogProps {
  readonly mode: VoyageMode;
  /** Why no new voyage can be started now (every place taken), or null. */
  readonly refused: string | null;
  /** Shows a refusal the engine gave when starting. */
  readonly onRefused: (reason: string) => void;
  readonly level: string;
  readonly onLevel: (level: string) => void;
  readonly onClose: () => void;
}

export function NewVoyageDialog({ mode, refused, onRefused, level, onLevel, onClose }: NewVoyageDialogProps) {
  const { state, voyages, toast } = useGame();
  const catalogue = useCatalogue();
  const titleId = useId();
  const texts = TEXTS[mode];
  const percent = (margin: number) => Math.round(100 * margin);

  const start = (event: Event) => {
    event.preventDefault();
    if (refused !== null) {
      toast(refused);
      return;
    }
    const outcome = voyages.startNew(mode, level);
    if ('refused' in outcome) {
      onRefused(outcome.refused);
      return;
    }
    toast(texts.notice);
    navigate('/game/start');
  };

  return (
    <Modal labelledBy={titleId} class="new-voyage" focus="control">
      <form onSubmit={start}>
        <p class="caption">Game settings</p>
        <h2 id={titleId}>{texts.title}</h2>
        <p>{texts.rules} Choose how hard the trading is.</p>
        <fieldset class="choices" role="radiogroup" aria-label="Complexity">
          {catalogue.levels.map((entry) => (
            <label key={entry.id} class="choice">
              <input class="sr-only" type="radio" name="level" value={entry.id} checked={entry.id === level} onChange={() => onLevel(entry.id)} />
              <b>{entry.name}</b>
              <EffectRow tone="neutral" label={entry.note} figure={`+${percent(entry.margin)}%`} />
            </label>
          ))}
        </fieldset>
        <p class="fine">
          The percentage is your guaranteed profit: a city where demand for a good is high never pays less than what you paid plus that
          much, after its tariff. Multiplayer voyages always use {percent(catalogue.constants.ONLINE_MARGIN)}%.
        </p>
        {refused !== null ? (
          <p class="note">{refused}</p>
        ) : (
          voyageInProgress(state, catalogue.constants.START_DAY) && (
            <p class="note">The voyage you have in progress is kept: continue it from the title screen.</p>
          )
        )}
        <div class="actions">
          <button type="submit" class={refused === null ? 'wood wood-gold' : 'wood wood-off'} aria-disabled={refused === null ? undefined : 'true'}>
            Start voyage
          </button>
          <button type="button" class="wood wood-dark" onClick={onClose}>
            Cancel
          </button>
        </div>
      </form>
    </Modal>
  );
}
