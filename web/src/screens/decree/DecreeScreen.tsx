// The imperial decree: read it and seal one of its three answers, or, with no
// decree waiting, the decrees answered so far.
import { useMemo, useState } from 'preact/hooks';
import { navigate } from '../../navigation/router';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { DecreeHistory } from './DecreeHistory';
import { PendingDecree } from './PendingDecree';
import './decree.css';

interface Selection {
  readonly decree: string;
  readonly choice: string;
}

export function DecreeScreen() {
  const engine = useEngine();
  const { state, dispatch, toast } = useGame();
  const desk = useMemo(() => engine.call('decreeDesk', {}), [engine, state]);
  // The chosen answer, kept with its decree so it never carries over to the next one.
  const [selection, setSelection] = useState<Selection | null>(null);
  const pending = desk.pending;

  const seal = (choiceId: string, title: string) => {
    dispatch({ type: 'decree', choice: choiceId });
    setSelection(null);
    toast(`Decree sealed: ${title}.`);
    navigate('/game/town');
  };

  return (
    <main class="decree-screen">
      <div class="town-backdrop" aria-hidden="true" />
      <div class="decree-scroll">
        <div class="decree-rod" aria-hidden="true" />
        {pending ? (
          <PendingDecree
            decree={pending}
            today={desk.today}
            selected={selection?.decree === pending.id ? selection.choice : null}
            onSelect={(choice) => setSelection({ decree: pending.id, choice })}
            onSeal={seal}
          />
        ) : (
          <DecreeHistory history={desk.history} answerDays={desk.answerDays} />
        )}
        <div class="decree-rod" aria-hidden="true" />
      </div>
    </main>
  );
}
