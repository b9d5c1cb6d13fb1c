// Shared by the event dialog's bodies: the answer to dispatch and the ship's
// course phrase.
import { useCatalogue } from '../components/useCatalogue';
import type { Ship } from '../engine/types';
import { useGame } from '../runtime/GameProvider';

/** Answers the first sea event with a choice. */
export function useAnswer(): (choice: string) => void {
  const { dispatch } = useGame();
  return (choice) => dispatch({ type: 'event', choice });
}

/** " on the way to {port}" for a ship under way, else nothing, to end a sentence with. */
export function useRoutePhrase(ship: Ship | undefined): string {
  const catalogue = useCatalogue();
  const to = ship?.voyage?.to;
  if (!to) return '';
  return ` on the way to ${catalogue.ports.find((port) => port.id === to)?.name ?? to}`;
}
