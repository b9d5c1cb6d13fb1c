// The one dialog that stops play, if any: the end of the game first, then
// the first sea event, then an unseen decree (except on the decree screen).
import type { GameState } from '../engine/types';
import { DecreeNotice } from './DecreeNotice';
import { EndDialog } from './EndDialog';
import { EventDialog } from './EventDialog';

/** Whether the host shows a dialog for this game on this route. */
export function hasDialog(state: GameState, path: string): boolean {
  if (path === '/game') return false;
  if (state.status !== 'playing' || state.events.length > 0) return true;
  return state.decree !== null && !state.decree.seen && path !== '/game/decree';
}

export function DialogHost({ state, path }: { readonly state: GameState; readonly path: string }) {
  if (!hasDialog(state, path)) return null;
  if (state.status !== 'playing') return <EndDialog />;
  const event = state.events[0];
  // A new key for each event, so the next one opens afresh with the focus on it.
  if (event) return <EventDialog key={`${state.events.length}-${event.kind}`} event={event} onMap={path === '/game/map'} />;
  return state.decree ? <DecreeNotice decree={state.decree} /> : null;
}
