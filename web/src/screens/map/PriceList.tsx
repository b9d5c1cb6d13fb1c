// Up to three goods with their price, or a line saying prices are fair.
import type { TradeHighlight } from '../../engine/calls/townFleet';

export function PriceList({ rows, note, tone }: { readonly rows: readonly TradeHighlight[]; readonly note: string; readonly tone: 'up' | 'down' }) {
  if (rows.length === 0) return <p class="world-small">Nothing in particular — fair prices.</p>;
  return (
    <ul class="world-prices">
      {rows.map((row) => (
        <li key={row.good}>
          <span>{row.name}</span>
          <b>{row.price}</b>
          <span class={tone}>{note}</span>
        </li>
      ))}
    </ul>
  );
}
