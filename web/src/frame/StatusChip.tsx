// A chip of the status bar: an upper-case caption over a bold value.
interface StatusChipProps {
  readonly caption: string;
  readonly value: string;
  /** The value's colour: gold for money, `down` for a debt. */
  readonly tone?: 'gold' | 'down';
  readonly title?: string;
}

export function StatusChip({ caption, value, tone, title }: StatusChipProps) {
  return (
    <div class="chip" title={title}>
      <span class="cap">{caption}</span>
      <span class={tone ? `val ${tone}` : 'val'}>{value}</span>
    </div>
  );
}
