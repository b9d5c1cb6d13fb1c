// Up to three goods with their price, or a line saying prices are fair.
import { useTexts } from '../../components/useTexts';
import type { PriceRow } from './mapModel';

export function PriceList({ rows, note, tone }: { readonly rows: readonly PriceRow[]; readonly note: string; readonly tone: 'up' | 'down' }) {
  const texts = useTexts();
  if (rows.length === 0) return <p class="world-small">Nothing in particular — fair prices.</p>;
  return (
    <ul class="world-prices">
      {rows.map((row) => (
        <li key={row.good.id}>
          <span>{row.good.name}</span>
          <b>{texts.gold(row.price)}</b>
          <span class={tone}>{note}</span>
        </li>
      ))}
    </ul>
  );
}
