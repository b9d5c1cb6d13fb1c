// Figures as the bank and the insurer write them.

/** "1 day", "2 days". */
export function daysText(days: number): string {
  return days === 1 ? '1 day' : `${days} days`;
}
