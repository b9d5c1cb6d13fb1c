// A chip of the status bar: an upper-case caption over a bold value. A screen
// reader hears it as one phrase, label and value, e.g. "Treasury: 1,200 gold".
interface StatusChipProps {
  readonly caption: string;
  readonly value: string;
  /** What a screen reader says for the chip, in place of the caption and value. */
  readonly spoken: string;
  /** The value's colour: gold for money, `down` for a debt. */
  readonly tone?: 'gold' | 'down';
  readonly title?: string;
}

export function StatusChip({ caption, value, spoken, tone, title }: StatusChipProps) {
  return (
    <div class="chip" role="listitem" title={title}>
      <span class="cap" aria-hidden="true">
        {caption}
      </span>
      <span class={tone ? `val ${tone}` : 'val'} aria-hidden="true">
        {value}
      </span>
      <div class="sr-only">{spoken}</div>
    </div>
  );
}
