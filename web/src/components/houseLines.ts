// How each house's line looks on the fortunes chart and in the chronicle's
// picture: the player's in gold and heavier, the rivals in the order the engine
// lists them, each with its own colour and dash so the lines stay apart without
// colour.

export type ChartTone = 'wood' | 'parchment';

export interface HouseLine {
  readonly colour: string;
  /** Canvas dash pattern in CSS pixels; empty for a solid line. */
  readonly dash: readonly number[];
  readonly width: number;
}

const PLAYER: Record<ChartTone, string> = { wood: '#f2c85a', parchment: '#a8740f' };
const RIVALS: Record<ChartTone, readonly string[]> = {
  wood: ['#8fd9b1', '#f08a6c', '#9cc3e6'],
  parchment: ['#2f6b4f', '#a8432a', '#2f5d86'],
};
const RIVAL_DASHES: readonly (readonly number[])[] = [[10, 5], [3, 4], [12, 4, 3, 4]];

/** Axis text and grid rules on each ground. */
export const CHART_INK: Record<ChartTone, { readonly axis: string; readonly grid: string }> = {
  wood: { axis: '#a7a08f', grid: 'rgba(122, 78, 38, 0.45)' },
  parchment: { axis: '#6b5536', grid: 'rgba(107, 68, 35, 0.22)' },
};

/** The line of each house, in the order given. */
export function houseLines(houses: readonly { readonly player: boolean }[], tone: ChartTone): HouseLine[] {
  let rival = 0;
  return houses.map((house) => {
    if (house.player) return { colour: PLAYER[tone], dash: [], width: 3 };
    const at = rival++ % RIVAL_DASHES.length;
    return { colour: RIVALS[tone][at] ?? PLAYER[tone], dash: RIVAL_DASHES[at] ?? [], width: 2 };
  });
}
