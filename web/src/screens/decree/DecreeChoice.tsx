// One answer to a decree: its title, its story and what it costs and brings.
import { EffectRow } from '../../components/EffectRow';
import type { DecreeChoiceView } from '../../engine/calls/desks';

interface DecreeChoiceProps {
  readonly decreeId: string;
  readonly choice: DecreeChoiceView;
  readonly checked: boolean;
  readonly onSelect: () => void;
}

export function DecreeChoice({ decreeId, choice, checked, onSelect }: DecreeChoiceProps) {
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
          <EffectRow key={row.label} tone={row.tone} label={row.label} figure={row.value} />
        ))}
        {choice.reason && <EffectRow tone="bad" label={`✕ ${choice.reason}`} />}
      </span>
    </label>
  );
}
