// The picture at the head of an event dialog: sky, sea, the struck ship and
// its hazard. A ship that sank is shown only as the wreck's sinking ship.
import type { HazardKind } from '../engine/types';
import { HazardShip } from './HazardShip';
import { HazardVignette } from './HazardVignette';

const WHAT: Readonly<Record<HazardKind, string>> = {
  storm: 'storm',
  pirates: 'pirate attack',
  fire: 'fire',
  wreck: 'wreck',
};

/** The sea below y = 14: its top edge rises in crests 6 units high, every 60 units. */
function seaPath(): string {
  let d = 'M-120 36L-120 8';
  for (let x = -120; x < 120; x += 60) {
    d += `C${x + 10} 8 ${x + 20} 14 ${x + 30} 14C${x + 40} 14 ${x + 50} 8 ${x + 60} 8`;
  }
  return `${d}L120 36Z`;
}
const SEA = seaPath();

export function HazardPicture({ kind, sunk = false }: { readonly kind: HazardKind; readonly sunk?: boolean }) {
  const storm = kind === 'storm';
  return (
    <svg class="hazard-picture" viewBox="-120 -80 240 116" preserveAspectRatio="xMidYMid slice" role="img" aria-label={`A ship struck by a ${WHAT[kind]}`}>
      <rect x="-120" y="-80" width="240" height="116" fill={storm ? '#3E5560' : '#5E9DB3'} />
      <path d={SEA} fill={storm ? '#2A4450' : '#2F7F99'} />
      {kind === 'wreck' && <HazardVignette kind="wreck" sunk={sunk} />}
      {!sunk && <HazardShip struck={kind} />}
      {kind !== 'wreck' && <HazardVignette kind={kind} />}
    </svg>
  );
}
