// A decree has arrived: read it now, or later. Either answer marks it seen.
import { useId } from 'preact/hooks';
import { navigate } from '../navigation/router';
import { Modal } from '../components/Modal';
import { useCatalogue } from '../components/useCatalogue';
import type { GameState } from '../engine/types';
import { useGame } from '../runtime/GameProvider';

type PendingDecree = NonNullable<GameState['decree']>;

export function DecreeNotice({ decree }: { readonly decree: PendingDecree }) {
  const catalogue = useCatalogue();
  const { state, dispatch } = useGame();
  const titleId = useId();
  const title = catalogue.decrees.find((def) => def.id === decree.id)?.title ?? 'A decree from the Jade Throne';
  const days = Math.max(0, catalogue.constants.DECREE_ANSWER_DAYS - (state.day - decree.arrived));
  return (
    <Modal labelledBy={titleId}>
      <p class="caption">Imperial decree · game paused</p>
      <h2 id={titleId}>{title}</h2>
      <p>
        A courier in jade livery waits at your door. If you give no answer within {days} {days === 1 ? 'day' : 'days'}, the throne
        will choose for you and your favour will fall by 5.
      </p>
      <div class="actions">
        <button
          type="button"
          class="wood wood-red"
          onClick={() => {
            dispatch({ type: 'decreeSeen' });
            navigate('/game/decree');
          }}
        >
          Read the decree
        </button>
        <button type="button" class="wood wood-dark" onClick={() => dispatch({ type: 'decreeSeen' })}>
          Later
        </button>
      </div>
    </Modal>
  );
}
