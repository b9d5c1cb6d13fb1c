// The question before a fresh online voyage replaces the one in progress.
import { useLayoutEffect, useRef } from 'preact/hooks';

interface RestartQuestionProps {
  readonly online: boolean;
  readonly onYes: () => void;
  readonly onCancel: () => void;
}

export function RestartQuestion({ online, onYes, onCancel }: RestartQuestionProps) {
  const cancel = useRef<HTMLButtonElement>(null);
  useLayoutEffect(() => cancel.current?.focus(), []);
  return (
    <section class="account-question" role="alertdialog" aria-labelledby="restart-title" aria-describedby="restart-text">
      <h2 id="restart-title">{online ? 'Restart your multiplayer voyage?' : 'Start a multiplayer voyage?'}</h2>
      <p id="restart-text">
        You begin again from day one with a fresh purse and one empty ship. The voyage in progress, its cloud save and your
        wealth on the ledger are replaced. This cannot be undone.
      </p>
      <div class="account-row">
        <button type="button" class="wood wood-red" onClick={onYes}>
          Yes, start afresh
        </button>
        <button type="button" class="wood wood-dark" ref={cancel} onClick={onCancel}>
          Cancel
        </button>
      </div>
    </section>
  );
}
