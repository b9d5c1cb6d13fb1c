// A choice in a dialog: a card with a bold title and its effect rows; a click answers.
import type { ComponentChildren } from 'preact';

interface ChoiceCardProps {
  readonly title: string;
  readonly onChoose: () => void;
  readonly disabled?: boolean;
  /** Effect rows. */
  readonly children?: ComponentChildren;
}

export function ChoiceCard({ title, onChoose, disabled = false, children }: ChoiceCardProps) {
  return (
    <button type="button" class="choice" disabled={disabled} onClick={onChoose}>
      <b>{title}</b>
      {children}
    </button>
  );
}
