// The hour of day as the clock shows it: two digits and ":00".
import { useHour } from '../runtime/GameProvider';

export function hourText(hour: number): string {
  return `${String(Math.trunc(hour)).padStart(2, '0')}:00`;
}

/** The runtime's hour, redrawn whenever it changes. */
export function HourText() {
  return <>{hourText(useHour())}</>;
}
