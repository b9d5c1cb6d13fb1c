// House Aurel and the three rival houses, richest first.
import type { LedgerRow } from '../../engine/calls/desks';
import { useGold } from '../../components/useTexts';

export function RivalTable({ ranking }: { readonly ranking: readonly LedgerRow[] }) {
  const gold = useGold();
  return (
    <table class="rival-table">
      <thead>
        <tr>
          <th scope="col">House</th>
          <th scope="col">Wealth</th>
          <th scope="col">Quarter</th>
          <th scope="col">Favour</th>
        </tr>
      </thead>
      <tbody>
        {ranking.map((row) => (
          <tr key={row.id} class={row.you ? 'you' : undefined}>
            <td>
              <span class="rival-house">
                <span class={row.you ? 'place-badge you' : 'place-badge'}>{row.place}</span>
                <span>
                  <b>{row.name}</b>
                  <small>{row.you ? 'Your house' : 'Rival house'}</small>
                </span>
              </span>
            </td>
            <td>
              <b>{gold(row.wealth)}</b>
            </td>
            <td>{row.rank}</td>
            <td>
              {row.favour} · {row.tier}
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
