// One answer to a decree: its title, its story and what it costs and brings.
import type { DecreeChoiceView } from '../../engine/calls/desks';

interface ChoiceCardProps {
  readonly decreeId: string;
  readonly choice: DecreeChoiceView;
  readonly checked: boolean;
  readonly onSelect: () => void;
}

export function ChoiceCard({ decreeId, choice, checked, onSelect }: ChoiceCardProps) {
  const id = `decree-${decreeId}-${choice.id}`;
  return (
    <label class={checked ? 'choice decree-choice chosen' : 'choice decree-choice'} for={id}>
      <input
        id={id}
        class="sr-only"
        type="radio"
        name={`decree-${decreeId}`}
        value={choice.id}
        checked={checked}
        onChange={onSelect}
      />
      <span class="decree-choice-title">{choice.title}</span>
      <span class="decree-choice-body">{choice.body}</span>
      <span class="decree-fx">
        {choice.fx.map((row) => (
          <span key={row.label} class={`fx ${row.tone}`}>
            <span>{row.label}</span>
            <b>{row.value}</b>
          </span>
        ))}
        {choice.reason && (
          <span class="fx bad">
            <span>✕ {choice.reason}</span>
          </span>
        )}
      </span>
    </label>
  );
}
