// One effect of a choice: a label on the left, a bold figure on the right,
// coloured by its tone.
import type { Tone } from '../engine/types';

interface EffectRowProps {
  readonly tone: Tone;
  readonly label: string;
  /** Left out for a row that is only a sentence. */
  readonly figure?: string;
}

export function EffectRow({ tone, label, figure }: EffectRowProps) {
  return (
    <span class={`fx ${tone}`}>
      <span>{label}</span>
      {figure !== undefined && <b>{figure}</b>}
    </span>
  );
}
