// The animated hazard drawn around a struck ship, in the ship's own drawing
// space: the ship picture spans x −24 to 24 and y −34 to 18, its waterline is
// y = 14, and the anchor is 0,0. Used by the event dialog and the map.
import type { HazardKind } from '../engine/types';
import './hazards.css';

// The ship these vignettes strike, also reached from here.
export { HazardShip } from './HazardShip';

const RAIN_X = [-34, -24, -14, -4, 6, 16, 26, 36] as const;
const RAIN_END = [-8, 0, 8] as const;

function Storm() {
  return (
    <g class="hz hz-storm">
      <g class="hz-rain">
        {RAIN_X.map((x, i) => (
          <line key={x} x1={x} y1={-48} x2={x - 9} y2={RAIN_END[i % 3]} />
        ))}
      </g>
      <polyline class="hz-bolt" points="4,-50 -3,-35 3,-32 -4,-17 1,-15 -9,-2" />
      <polyline class="hz-bolt hz-bolt-late" points="26,-50 21,-39 26,-36 20,-14" />
      <g class="hz-cloud">
        <ellipse cx="-22" cy="-56" rx="18" ry="12" />
        <ellipse cx="0" cy="-64" rx="22" ry="14" />
        <ellipse cx="26" cy="-58" rx="21" ry="13" />
        <ellipse cx="6" cy="-50" rx="26" ry="7" />
      </g>
    </g>
  );
}

const PUFFS = [
  { x: -6, y: -30, r: 6 },
  { x: 2, y: -33, r: 8 },
  { x: 8, y: -28, r: 7 },
] as const;
const FLAMES = [
  { x: -9, size: 0.8 },
  { x: 1, size: 1 },
  { x: 10, size: 0.7 },
] as const;

function Fire() {
  return (
    <g class="hz hz-fire">
      {PUFFS.map((puff, i) => (
        <g key={i} transform={`translate(${puff.x} ${puff.y})`}>
          <circle class={`hz-puff hz-puff-${i}`} r={puff.r} />
        </g>
      ))}
      {FLAMES.map((flame, i) => (
        <g key={i} transform={`translate(${flame.x} 4) scale(${flame.size})`}>
          <path class="hz-flame hz-flame-outer" d="M0 0C-9 0 -10 -8 -6 -14C-4 -18 -3 -22 0 -26C2 -20 8 -17 8 -9C8 -3 5 0 0 0Z" />
          <path class="hz-flame hz-flame-middle" d="M0 0C-6 0 -7 -6 -4 -10C-2 -13 -1 -16 0 -19C2 -14 5 -12 5 -6C5 -2 3 0 0 0Z" />
          <path class="hz-flame hz-flame-core" d="M0 0C-3 0 -4 -3 -2 -6C-1 -8 0 -10 0 -12C2 -9 3 -7 3 -4C3 -1 2 0 0 0Z" />
        </g>
      ))}
    </g>
  );
}

function Pirates() {
  return (
    <g class="hz hz-pirates">
      <g class="hz-sloop">
        <path class="hz-sloop-hull" d="M-22 4L22 4L18 14L-14 14Z" />
        <line class="hz-sloop-mast" x1="2" y1="4" x2="2" y2="-34" />
        <path class="hz-sloop-sail" d="M4 -31L18 -4L4 -4Z" />
        <path class="hz-sloop-sail" d="M0 -30L-16 -2L0 -2Z" />
        <circle class="hz-sloop-skull" cx="-5" cy="-11" r="2.6" />
        <path class="hz-sloop-pennant" d="M2 -34L12 -31L2 -29Z" />
        <g transform="translate(-22 5)">
          <circle class="hz-flash" r="4.5" />
          <circle class="hz-ball" r="1.8" />
          <circle class="hz-smoke" r="4" />
        </g>
      </g>
    </g>
  );
}

function Wreck({ sunk }: { readonly sunk: boolean }) {
  return (
    <g class="hz hz-wreck">
      <g transform="translate(0 14)">
        <ellipse class="hz-ring" rx="16" ry="5" />
        <ellipse class="hz-ring hz-ring-late" rx="16" ry="5" />
      </g>
      <path class="hz-rock" d="M-54 15L-49 4L-43 1L-37 6L-33 15Z" />
      <path class="hz-rock" d="M33 15L37 7L42 3L48 8L52 15Z" />
      {sunk && (
        <g class="hz-sinking">
          <image href="/assets/ship.png" x="-24" y="-34" width="48" height="52" />
        </g>
      )}
      {[
        { x: -30, y: 15 },
        { x: 22, y: 16 },
        { x: 34, y: 13 },
      ].map((plank, i) => (
        <g key={i} transform={`translate(${plank.x} ${plank.y})`}>
          <rect class={`hz-plank hz-plank-${i}`} x="-6" y="-1.5" width="12" height="3" rx="1" />
        </g>
      ))}
    </g>
  );
}

/** The hazard of `kind` around a ship; `sunk` adds the sinking ship to a wreck. */
export function HazardVignette({ kind, sunk = false }: { readonly kind: HazardKind; readonly sunk?: boolean }) {
  switch (kind) {
    case 'storm':
      return <Storm />;
    case 'fire':
      return <Fire />;
    case 'pirates':
      return <Pirates />;
    case 'wreck':
      return <Wreck sunk={sunk} />;
  }
}
