// Stand-in until the frame's at-sea panel is on main.
import type { Ship } from '../../engine/types';

export function AtSeaPanel(_props: { readonly ship: Ship; readonly hour: number }) {
  return null;
}
