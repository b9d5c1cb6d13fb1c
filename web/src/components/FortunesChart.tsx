// The houses' wealth over time, one line each (uPlot draws them). The chart is
// one stop for Tab: the arrow keys walk along the recorded days, and the key
// below it reads that day's figures as text, as hovering does. With no day
// chosen the key reads the latest.
import { useEffect, useId, useMemo, useRef, useState } from 'preact/hooks';
import uPlot from 'uplot';
import 'uplot/dist/uPlot.min.css';
import { CHART_INK, houseLines, type ChartTone, type HouseLine } from './houseLines';
import { useGold } from './useTexts';
import './fortunesChart.css';

/** What the chart draws: the engine's fortunes answer, or any part of it with these fields. */
export interface FortunesLines {
  readonly houses: readonly { readonly id: string; readonly name: string; readonly player: boolean }[];
  readonly days: readonly number[];
  readonly dates: readonly string[];
  /** One row per house, in the houses' order, one figure per day. */
  readonly wealth: readonly (readonly number[])[];
}

interface FortunesChartProps {
  readonly fortunes: FortunesLines;
  readonly tone?: ChartTone;
  readonly height?: number;
  /** Reaches the drawn plot, for the chronicle's picture. */
  readonly onPlot?: (plot: uPlot | null) => void;
}

const FONT = '11px Inter, system-ui, sans-serif';
/** Room for one date under the plot. */
const DATE_SPACE = 170;

/** The index of the recorded day nearest `day`. */
function nearest(days: readonly number[], day: number): number {
  let low = 0;
  let high = days.length - 1;
  while (low < high) {
    const mid = (low + high) >> 1;
    if ((days[mid] ?? 0) < day) low = mid + 1;
    else high = mid;
  }
  const before = Math.max(0, low - 1);
  return Math.abs((days[before] ?? 0) - day) <= Math.abs((days[low] ?? 0) - day) ? before : low;
}

/**
 * Recorded days spread evenly along the axis, each at the middle of its share
 * of the width so no label runs off either end; every label is a real date.
 */
function dateSplits(days: readonly number[], width: number): number[] {
  const first = days[0];
  const last = days[days.length - 1];
  if (first === undefined || last === undefined) return [];
  const count = Math.max(1, Math.floor(width / DATE_SPACE));
  const picked = new Set<number>();
  for (let k = 0; k < count; k++) picked.add(days[nearest(days, first + ((k + 0.5) * (last - first)) / count)] ?? first);
  return [...picked];
}

function plotOptions(
  current: () => FortunesLines,
  lines: readonly HouseLine[],
  tone: ChartTone,
  width: number,
  height: number,
  gold: () => (amount: number) => string,
  onIndex: (index: number | null) => void,
): uPlot.Options {
  const ink = CHART_INK[tone];
  const fortunes = current();
  const axis = { stroke: ink.axis, font: FONT, grid: { stroke: ink.grid, width: 1 }, ticks: { stroke: ink.grid, width: 1, size: 4 } };
  return {
    width,
    height,
    legend: { show: false },
    cursor: {
      drag: { x: false, y: false },
      points: { size: 7 },
      y: false,
    },
    scales: { x: { time: false } },
    axes: [
      {
        ...axis,
        space: DATE_SPACE,
        splits: (u) => dateSplits(u.data[0] as number[], u.bbox.width / devicePixelRatio),
        values: (u, splits) => splits.map((day) => current().dates[nearest(u.data[0] as number[], day)] ?? ''),
      },
      { ...axis, size: 76, values: (_u, splits) => splits.map((amount) => gold()(amount)) },
    ],
    series: [
      {},
      ...fortunes.houses.map((house, i) => ({
        label: house.name,
        stroke: lines[i]?.colour ?? ink.axis,
        width: lines[i]?.width ?? 2,
        dash: [...(lines[i]?.dash ?? [])],
        points: { show: false },
      })),
    ],
    hooks: { setCursor: [(u) => onIndex(u.cursor.idx ?? null)] },
  };
}

function plotData(fortunes: FortunesLines): uPlot.AlignedData {
  return [fortunes.days as number[], ...fortunes.wealth.map((row) => row as number[])];
}

function Swatch({ line }: { readonly line: HouseLine }) {
  return (
    <svg class="fortunes-swatch" width="30" height="10" viewBox="0 0 30 10" aria-hidden="true">
      <line x1="1" y1="5" x2="29" y2="5" stroke={line.colour} stroke-width={line.width} stroke-dasharray={line.dash.join(' ') || undefined} />
    </svg>
  );
}

export function FortunesChart({ fortunes, tone = 'wood', height = 240, onPlot }: FortunesChartProps) {
  const gold = useGold();
  const goldRef = useRef(gold);
  goldRef.current = gold;
  const box = useRef<HTMLDivElement>(null);
  const plot = useRef<uPlot | null>(null);
  // The day chosen by hovering or by the keys, kept as a day so it stays put as
  // days are added or thinned, and across the span switch; null for the latest.
  const [chosen, setChosen] = useState<number | null>(null);
  // Set while the keys move uPlot's cursor, so its hook does not snap the day
  // to whichever recorded day shares that pixel.
  const steering = useRef(false);
  // Spoken only when the keys move the day, not each time play adds one.
  const [spoken, setSpoken] = useState('');
  const keyId = useId();
  const lines = useMemo(() => houseLines(fortunes.houses, tone), [fortunes.houses, tone]);
  // A new plot only when the houses or the ground change; new days are new data.
  const shape = `${tone}|${height}|${fortunes.houses.map((house) => `${house.id}:${house.name}`).join(',')}`;
  const latest = useRef(fortunes);
  latest.current = fortunes;

  useEffect(() => {
    const target = box.current;
    if (!target) return;
    const made = new uPlot(
      plotOptions(() => latest.current, lines, tone, Math.max(1, target.clientWidth), height, () => goldRef.current, (index) => {
        if (!steering.current) setChosen(index === null ? null : (latest.current.days[index] ?? null));
      }),
      plotData(latest.current),
      target,
    );
    plot.current = made;
    onPlot?.(made);
    const resize = new ResizeObserver(() => {
      const width = target.clientWidth;
      if (width > 0 && width !== made.width) made.setSize({ width, height });
    });
    resize.observe(target);
    return () => {
      resize.disconnect();
      made.destroy();
      plot.current = null;
      onPlot?.(null);
    };
  }, [shape]);

  useEffect(() => {
    plot.current?.setData(plotData(fortunes));
  }, [fortunes]);

  const last = fortunes.days.length - 1;
  const shown = last < 0 ? -1 : chosen === null ? last : nearest(fortunes.days, chosen);

  const onKey = (event: KeyboardEvent) => {
    const page = Math.max(1, Math.round(fortunes.days.length / 10));
    const moves: Record<string, number> = {
      ArrowLeft: shown - 1,
      ArrowDown: shown - 1,
      ArrowRight: shown + 1,
      ArrowUp: shown + 1,
      PageDown: shown - page,
      PageUp: shown + page,
      Home: 0,
      End: last,
    };
    const move = moves[event.key];
    if (move === undefined || last < 0) return;
    event.preventDefault();
    const next = Math.min(last, Math.max(0, move));
    setChosen(fortunes.days[next] ?? null);
    setSpoken(
      `${fortunes.dates[next] ?? ''}: ${fortunes.houses.map((house, i) => `${house.name} ${gold(fortunes.wealth[i]?.[next] ?? 0)}`).join(', ')}`,
    );
    const drawn = plot.current;
    const player = Math.max(0, fortunes.houses.findIndex((house) => house.player));
    if (drawn) {
      steering.current = true;
      drawn.setCursor({
        left: drawn.valToPos(fortunes.days[next] ?? 0, 'x'),
        top: drawn.valToPos(fortunes.wealth[player]?.[next] ?? 0, 'y'),
      });
      steering.current = false;
    }
  };

  return (
    <div class={`fortunes-chart tone-${tone}`}>
      <div
        ref={box}
        class="fortunes-plot"
        tabIndex={0}
        role="group"
        aria-roledescription="chart"
        aria-label="Wealth of the houses by day. Arrow keys move along the days."
        aria-describedby={keyId}
        onKeyDown={onKey}
      />
      <p class="sr-only" aria-live="polite">
        {spoken}
      </p>
      <div id={keyId} class="fortunes-key">
        <p class="fortunes-day">{shown >= 0 ? fortunes.dates[shown] : 'No days recorded yet'}</p>
        <ul>
          {fortunes.houses.map((house, i) => {
            const line = lines[i];
            const amount = shown >= 0 ? fortunes.wealth[i]?.[shown] : undefined;
            return (
              <li key={house.id} class={house.player ? 'player' : undefined}>
                {line && <Swatch line={line} />}
                <span class="fortunes-house">{house.name}</span>
                <b>{amount === undefined ? '—' : gold(amount)}</b>
              </li>
            );
          })}
        </ul>
      </div>
    </div>
  );
}
