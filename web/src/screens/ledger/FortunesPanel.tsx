// The houses' fortunes on the ledger: this year's days or the whole voyage's,
// with the way to the chronicle of the voyage so far.
import { useMemo, useState } from 'preact/hooks';
import { FortunesChart } from '../../components/FortunesChart';
import { useEngine } from '../../engine/EngineContext';
import type { FortunesRange } from '../../engine/calls/history';
import { Link } from '../../navigation/router';
import { useGame } from '../../runtime/GameProvider';

const RANGES: readonly [FortunesRange, string][] = [
  ['year', 'This year'],
  ['voyage', 'Whole voyage'],
];

export function FortunesPanel() {
  const engine = useEngine();
  const { state } = useGame();
  const [range, setRange] = useState<FortunesRange>('year');
  const fortunes = useMemo(() => engine.call('history.fortunes', { range }), [engine, state, range]);
  return (
    <section class="ledger-fortunes" aria-label="Fortunes of the houses">
      <div class="ledger-fortunes-head">
        <h2 class="ledger-subhead">Fortunes of the houses</h2>
        <div class="fortunes-range" role="group" aria-label="Span of the chart">
          {RANGES.map(([value, label]) => (
            <button key={value} type="button" class={`wood ${range === value ? 'wood-gold' : 'wood-dark'}`} aria-pressed={range === value} onClick={() => setRange(value)}>
              {label}
            </button>
          ))}
        </div>
        <Link href="/game/chronicle" class="tag ledger-chronicle">
          Read the chronicle
        </Link>
      </div>
      <FortunesChart fortunes={fortunes} />
    </section>
  );
}
