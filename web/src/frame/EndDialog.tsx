// The end of the campaign: won, lost, or the last year run out. Only "Keep
// playing (endless)" and "Title screen" leave it; "Read the chronicle" turns
// to the story of the voyage, from which the way back leads here again.
import { useId } from 'preact/hooks';
import { navigate } from '../navigation/router';
import { EffectRow } from '../components/EffectRow';
import { Modal } from '../components/Modal';
import { useCatalogue } from '../components/useCatalogue';
import { useEngine } from '../engine/EngineContext';
import type { GameState } from '../engine/types';
import { useGame } from '../runtime/GameProvider';

const PLACES = ['first', 'second', 'third', 'fourth'] as const;

function endTexts(state: GameState, homeName: () => string, place: () => string) {
  switch (state.status) {
    case 'won':
      return {
        caption: 'Victory',
        title: `First House of ${homeName()}`,
        text: 'Wealth, a Patrician district, the favour of the Jade Throne and first place on the ledger: the city is yours.',
        goals: true,
      };
    case 'lost':
      return { caption: 'The voyage ends', title: 'House Aurel has fallen', text: state.lossReason, goals: false };
    default:
      return {
        caption: 'Year 20 has ended',
        title: `House Aurel finished ${place()}`,
        text: 'The council has counted the ledgers. These are the marks you reached:',
        goals: true,
      };
  }
}

export function EndDialog() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state, dispatch } = useGame();
  const titleId = useId();
  const homeName = () => {
    const id = engine.call('homePort', {});
    return catalogue.ports.find((port) => port.id === id)?.name ?? id;
  };
  const place = () => {
    const at = engine.call('rivalRanking', {}).findIndex((entry) => entry.you);
    return PLACES[at] ?? PLACES[PLACES.length - 1];
  };
  const texts = endTexts(state, homeName, place);
  return (
    <Modal labelledBy={titleId}>
      <p class="caption">{texts.caption}</p>
      <h2 id={titleId}>{texts.title}</h2>
      <p>{texts.text}</p>
      {texts.goals && (
        <div class="goal-rows">
          {engine.call('goalList', {}).map((goal) => (
            <EffectRow key={goal.label} tone={goal.ok ? 'good' : 'bad'} label={`${goal.ok ? '✓' : '✕'} ${goal.label}`} figure={goal.now} />
          ))}
        </div>
      )}
      <div class="actions">
        <button type="button" class="wood wood-gold" onClick={() => navigate('/game/chronicle')}>
          Read the chronicle
        </button>
        {texts.goals && (
          <button type="button" class="wood" onClick={() => dispatch({ type: 'endless' })}>
            Keep playing (endless)
          </button>
        )}
        <button type="button" class="wood wood-dark" onClick={() => navigate('/game')}>
          Title screen
        </button>
      </div>
    </Modal>
  );
}
