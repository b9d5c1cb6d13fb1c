// The title screen's questions about kept voyages: deleting one, going back to
// an earlier day, opening a voyage file, and what the engine refused.
import type { ComponentChildren } from 'preact';
import { useId, useState } from 'preact/hooks';
import { Modal } from '../../components/Modal';
import type { BackupEntry, BackupList, VoyageEntry, VoyageFacts } from '../../engine/calls/voyages';
import { VoyageLines, voyageName } from './VoyageList';

interface QuestionProps {
  readonly caption: string;
  readonly title: string;
  readonly children: ComponentChildren;
}

/** A parchment question; its answers come last among the children. */
function Question({ caption, title, children }: QuestionProps) {
  const titleId = useId();
  return (
    <Modal labelledBy={titleId} class="voyage-dialog" focus="control">
      <p class="caption">{caption}</p>
      <h2 id={titleId}>{title}</h2>
      {children}
    </Modal>
  );
}

interface AnswersProps {
  /** The answer that acts, if the question has one. */
  readonly yes?: string;
  readonly no: string;
  readonly onYes?: () => void;
  readonly onNo: () => void;
  readonly danger?: boolean;
}

function Answers({ yes, no, onYes, onNo, danger = false }: AnswersProps) {
  return (
    <div class="actions">
      {yes && onYes && (
        <button type="button" class={danger ? 'wood wood-red' : 'wood wood-gold'} onClick={onYes}>
          {yes}
        </button>
      )}
      <button type="button" class="wood wood-dark" onClick={onNo}>
        {no}
      </button>
    </div>
  );
}

export function DeleteVoyageDialog({ voyage, onDelete, onCancel }: { voyage: VoyageEntry; onDelete: () => void; onCancel: () => void }) {
  return (
    <Question caption="Your voyages" title="Delete this voyage?">
      <p>Deleting {voyageName(voyage)} removes it from this device for good. Your other voyages stay as they are.</p>
      <Answers yes="Delete voyage" no="Keep it" onYes={onDelete} onNo={onCancel} danger />
    </Question>
  );
}

interface GoBackProps {
  readonly list: BackupList;
  readonly onGoBack: (backup: BackupEntry) => void;
  readonly onCancel: () => void;
}

export function GoBackDialog({ list, onGoBack, onCancel }: GoBackProps) {
  const [chosen, setChosen] = useState<BackupEntry | null>(null);
  const [confirming, setConfirming] = useState(false);
  const caption = 'Go back to an earlier day';
  if (list.refused !== null || list.backups.length === 0) {
    return (
      <Question caption={caption} title="This voyage cannot go back">
        <p class="voyage-reason">{list.refused ?? 'No earlier day has been kept for this voyage yet: the game keeps one as each week begins.'}</p>
        <Answers no="Close" onNo={onCancel} />
      </Question>
    );
  }
  if (confirming && chosen) {
    return (
      <Question caption={caption} title={`Go back to ${chosen.seasonDay}, ${chosen.date}?`}>
        <p>The voyage returns to that day, with {chosen.wealthText} in wealth. Everything that happened since is lost.</p>
        <Answers yes="Go back" no="Choose another day" onYes={() => onGoBack(chosen)} onNo={() => setConfirming(false)} danger />
      </Question>
    );
  }
  return (
    <Question caption={caption} title="Which day?">
      <p>The game keeps the start of the last weeks and seasons of a voyage played on this device.</p>
      <fieldset class="choices" role="radiogroup" aria-label="Earlier days">
        {list.backups.map((backup) => (
          <label key={backup.id} class="choice">
            <input class="sr-only" type="radio" name="backup" checked={chosen?.id === backup.id} onChange={() => setChosen(backup)} />
            <b>
              {backup.label}: {backup.seasonDay}, {backup.date}
            </b>
            <span>{backup.wealthText}</span>
          </label>
        ))}
      </fieldset>
      <div class="actions">
        <button
          type="button"
          class={chosen ? 'wood wood-gold' : 'wood wood-off'}
          aria-disabled={chosen ? undefined : 'true'}
          onClick={() => chosen && setConfirming(true)}
        >
          Go back to this day
        </button>
        <button type="button" class="wood wood-dark" onClick={onCancel}>
          Cancel
        </button>
      </div>
    </Question>
  );
}

export function OpenFileDialog({ facts, onOpen, onCancel }: { facts: VoyageFacts; onOpen: () => void; onCancel: () => void }) {
  return (
    <Question caption="Open a voyage file" title={facts.house}>
      <p class="voyage-facts">
        <VoyageLines voyage={facts} />
      </p>
      <p>
        It is played here as a voyage of this device only, never a multiplayer one. The voyage you have in play is kept in your list.
      </p>
      <Answers yes="Open voyage" no="Cancel" onYes={onOpen} onNo={onCancel} />
    </Question>
  );
}

export function RefusedDialog({ title, reason, onClose }: { title: string; reason: string; onClose: () => void }) {
  return (
    <Question caption="Your voyages" title={title}>
      <p class="voyage-reason">{reason}</p>
      <p>Nothing was changed: the voyage in play stays as it was.</p>
      <Answers no="Close" onNo={onClose} />
    </Question>
  );
}
