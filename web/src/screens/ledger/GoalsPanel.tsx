// The four goals of the campaign and how the voyage can be lost.
import type { LedgerDesk } from '../../engine/calls/desks';

export function GoalsPanel({ desk }: { readonly desk: LedgerDesk }) {
  return (
    <section class="panel ledger-panel" aria-label={`Become First House of ${desk.home}`}>
      <h2>Become First House of {desk.home}</h2>
      <ul class="ledger-rows">
        {desk.goals.map((goal) => (
          <li key={goal.label} class="goal-row">
            <span class={goal.ok ? 'goal-badge ok' : 'goal-badge no'}>{goal.ok ? '✓' : '✕'}</span>
            <span class="goal-label">{goal.label}</span>
            <b>{goal.now}</b>
          </li>
        ))}
      </ul>
      <p class="ledger-muted">
        Hold all four at once before Year {desk.endYear} ends.{' '}
        {desk.relaxed
          ? 'Relaxed mode: you cannot lose.'
          : 'You lose if favour reaches 0, or if the treasury is below zero for 10 days with nothing left to sell.'}
      </p>
    </section>
  );
}
