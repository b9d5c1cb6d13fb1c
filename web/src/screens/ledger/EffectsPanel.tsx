// Price modifiers, licences and levies in force, with the days they still run.
import type { LedgerDesk } from '../../engine/calls/desks';

interface EffectsPanelProps {
  readonly mods: LedgerDesk['mods'];
  readonly flags: LedgerDesk['flags'];
}

const FLAG_LABELS = [
  ['smuggle', 'Smuggling: silk bought at Ostrava is contraband'],
  ['saltTax', 'Salt tax: 5 gold per unit sold outside Ostrava'],
  ['charter', 'Safe-passage charter: pirate risk −70%'],
] as const;

export function EffectsPanel({ mods, flags }: EffectsPanelProps) {
  const effects: { label: string; days: number }[] = mods.map((mod) => ({
    label: `${mod.label}: ${mod.good} ${mod.up ? '▲' : '▼'} ${mod.percent}%${mod.port ? ` at ${mod.port}` : ' everywhere'}`,
    days: mod.days,
  }));
  for (const [flag, label] of FLAG_LABELS) {
    const days = flags[flag];
    if (days !== null) effects.push({ label, days });
  }
  return (
    <section class="panel ledger-panel" aria-label="In effect">
      <h2>In effect</h2>
      {effects.length === 0 ? (
        <p class="ledger-muted">No decrees or events are moving prices.</p>
      ) : (
        <ul class="ledger-rows">
          {effects.map((effect, i) => (
            <li key={i} class="ledger-row">
              <span>{effect.label}</span>
              <span class="ledger-days">{effect.days} d</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
