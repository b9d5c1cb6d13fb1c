// The cut-away drawing of a ship: masts and sails by class, the crew's
// quarters, the gun deck with her cannon, the magazine, the cargo bays with
// the goods aboard (a click sells one) and the rack of blades.
import type { CatalogueGood, CatalogueShipClass } from '../../engine/calls/catalogue';
import type { GoodId, Ship } from '../../engine/types';

const MASTS: Readonly<Record<number, readonly number[]>> = { 1: [470], 2: [350, 600], 3: [290, 470, 650] };
const SAIL_HALF_WIDTH: Readonly<Record<number, number>> = { 1: 130, 2: 100, 3: 78 };

const HULL =
  'M60 150 L230 150 L230 205 L700 205 L700 180 L800 180 L850 205 ' +
  'C846 290 810 360 760 400 L150 400 C96 360 66 270 60 150 Z';

interface CutawayProps {
  readonly ship: Ship;
  readonly cls: CatalogueShipClass;
  readonly goods: readonly CatalogueGood[];
  readonly readyGuns: number;
  readonly swordCap: number;
  readonly powderCap: number;
  readonly onSell: (good: GoodId) => void;
}

export function ShipCutaway({ ship, cls, goods, readyGuns, swordCap, powderCap, onSell }: CutawayProps) {
  const { swords, cannon, powder } = ship.arms;
  const description =
    `Cross-section of ${ship.name}: ${cls.bays} cargo bays, ${cannon} of ${cls.gunPorts} gun ports filled, ` +
    `${powder} kegs of powder, ${swords} swords.`;
  return (
    <svg class="cutaway" viewBox="0 0 900 470" role="img" aria-label={description}>
      <defs>
        <clipPath id="cutaway-hull">
          <path d={HULL} />
        </clipPath>
      </defs>
      <Sea />
      <line x1="850" y1="205" x2="896" y2="168" class="cut-spar" />
      <Masts count={cls.masts} />
      <path d={HULL} class="cut-hull" />
      <g clip-path="url(#cutaway-hull)">
        {[240, 300, 360].map((y) => (
          <line key={y} x1="40" y1={y} x2="880" y2={y} class="cut-plank" />
        ))}
      </g>
      <line x1="40" y1="338" x2="880" y2="338" class="cut-waterline" />
      <g class="cut-box">
        <rect x="76" y="160" width="146" height="42" rx="4" />
        <text x="149" y="177" class="cut-caption">
          CREW QUARTERS
        </text>
        <text x="149" y="194" class="cut-figure">
          {cls.crew} sailors
        </text>
      </g>
      <GunDeck ports={cls.gunPorts} cannon={cannon} ready={readyGuns} />
      <Magazine powder={powder} cap={powderCap} />
      <Bays ship={ship} bays={cls.bays} goods={goods} onSell={onSell} />
      <Arms swords={swords} cap={swordCap} />
    </svg>
  );
}

function Sea() {
  let swell = 'M0 338';
  for (let x = 0; x < 900; x += 60) swell += ` Q${x + 15} 331 ${x + 30} 338 T${x + 60} 338`;
  return (
    <g>
      <rect x="0" y="338" width="900" height="132" class="cut-sea" />
      <path d={swell} class="cut-swell" />
    </g>
  );
}

function Masts({ count }: { readonly count: number }) {
  const xs = MASTS[count] ?? MASTS[1] ?? [];
  const w = SAIL_HALF_WIDTH[count] ?? 130;
  const middle = Math.floor(count / 2);
  return (
    <g>
      {xs.map((x, index) => (
        <g key={x}>
          <line x1={x} y1="208" x2={x} y2="26" class="cut-mast" />
          <path
            d={`M${x - w} 56 L${x + w} 56 L${x + 0.9 * w} 190 Q${x} 198 ${x - 0.9 * w} 190 Z`}
            class="cut-sail"
          />
          {[-0.5, 0, 0.5].map((f) => (
            <line key={f} x1={x + f * w} y1="58" x2={x + f * 0.9 * w} y2="190" class="cut-seam" />
          ))}
          <line x1={x - w - 6} y1="56" x2={x + w + 6} y2="56" class="cut-yard" />
          <path d={`M${x} 26 L${x + 26} 32 L${x} 38 Z`} class="cut-pennant" />
          {index === middle && (
            <path
              d={`M${x - 22} 96 L${x + 22} 96 L${x + 22} 122 Q${x + 22} 142 ${x} 152 Q${x - 22} 142 ${x - 22} 122 Z`}
              class="cut-shield"
            />
          )}
        </g>
      ))}
    </g>
  );
}

function GunDeck({ ports, cannon, ready }: { readonly ports: number; readonly cannon: number; readonly ready: number }) {
  return (
    <g>
      <g class="cut-box">
        <rect x="112" y="214" width="676" height="56" rx="4" />
        <text x="163" y="238" class="cut-caption">
          GUN DECK
        </text>
        <text x="163" y="256" class="cut-figure">
          {cannon} / {ports}
        </text>
      </g>
      {Array.from({ length: ports }, (_, k) => {
        const x = 215 + ((k + 0.5) * 550) / ports;
        if (k >= cannon)
          return (
            <circle key={k} cx={x} cy="244" r="9" class="cut-port">
              <title>Empty gun port</title>
            </circle>
          );
        const loaded = k < ready;
        return (
          <g key={k} class={loaded ? 'cut-cannon ready' : 'cut-cannon idle'}>
            <title>{loaded ? 'Cannon, powder ready' : 'Cannon without powder'}</title>
            <rect x={x - 12} y="236" width="22" height="9" rx="4" />
            <rect x={x + 8} y="238" width="6" height="5" rx="1" />
            <circle cx={x - 4} cy="250" r="5" />
          </g>
        );
      })}
    </g>
  );
}

function Magazine({ powder, cap }: { readonly powder: number; readonly cap: number }) {
  const kegs = Math.min(8, powder);
  const textY = kegs > 0 ? 312 : 330;
  return (
    <g>
      <g class="cut-box">
        <rect x="150" y="278" width="78" height="114" rx="4" />
        <text x="189" y="294" class="cut-caption">
          MAGAZINE
        </text>
        <text x="189" y={textY} class="cut-figure">
          {powder} / {cap}
        </text>
        <text x="189" y={textY + 13} class="cut-small">
          powder kegs
        </text>
      </g>
      {Array.from({ length: kegs }, (_, k) => (
        <g key={k} class="cut-keg">
          <rect x={163 + (k % 4) * 17 - 7} y={(k < 4 ? 372 : 350) - 9} width="14" height="18" rx="4" />
          <line x1={163 + (k % 4) * 17 - 7} y1={k < 4 ? 368 : 346} x2={163 + (k % 4) * 17 + 7} y2={k < 4 ? 368 : 346} />
          <line x1={163 + (k % 4) * 17 - 7} y1={k < 4 ? 376 : 354} x2={163 + (k % 4) * 17 + 7} y2={k < 4 ? 376 : 354} />
        </g>
      ))}
    </g>
  );
}

interface BaysProps {
  readonly ship: Ship;
  readonly bays: number;
  readonly goods: readonly CatalogueGood[];
  readonly onSell: (good: GoodId) => void;
}

function Bays({ ship, bays, goods, onSell }: BaysProps) {
  const a = 428 / bays;
  // Heaviest lots first; equal weights keep catalogue order (the sort is stable).
  const aboard = goods
    .map((good) => ({ good, qty: ship.cargo[good.id]?.qty ?? 0 }))
    .filter((lot) => lot.qty > 0)
    .map((lot) => ({ ...lot, hold: lot.qty * lot.good.weight }))
    .sort((x, y) => y.hold - x.hold);
  const rows = Math.max(1, Math.ceil(aboard.length / bays));
  const h = 90 / rows;
  const s = Math.max(18, Math.min(a - 14, h - 17, 50));
  const fontSize = rows > 2 ? 10 : 12;
  return (
    <g>
      {Array.from({ length: bays }, (_, i) => {
        const x = 236 + i * a + 2;
        const empty = !aboard.some((_, k) => k % bays === i);
        return (
          <g key={i} class="cut-box cut-bay">
            <rect x={x} y="278" width={a - 4} height="114" rx="4" />
            <text x={x + (a - 4) / 2} y="292" class="cut-caption">
              BAY {i + 1}
            </text>
            {empty && (
              <g class="cut-empty">
                <rect x={x + 6} y="300" width={a - 16} height="84" rx="3" />
                <text x={x + (a - 4) / 2} y="346" class="cut-small">
                  empty
                </text>
              </g>
            )}
          </g>
        );
      })}
      {aboard.map((lot, k) => {
        const bay = k % bays;
        const row = Math.floor(k / bays);
        const cx = 236 + bay * a + a / 2;
        const top = 300 + row * h;
        const imageY = top + (h - 15 - s) / 2;
        return (
          <g
            key={lot.good.id}
            class="cut-good"
            data-good={lot.good.id}
            data-bay={bay + 1}
            data-row={row}
            onClick={() => onSell(lot.good.id)}
          >
            <title>
              {`${lot.good.name} × ${lot.qty} · ${lot.hold} hold · click to sell`}
            </title>
            <rect x={cx - a / 2 + 5} y={top} width={a - 10} height={h} rx="3" class="cut-good-hit" />
            <image href={`/assets/goods/${lot.good.id}.png`} x={cx - s / 2} y={imageY} width={s} height={s} />
            <text x={cx} y={top + h - 3} class="cut-qty" style={{ fontSize: `${fontSize}px` }}>
              × {lot.qty}
            </text>
          </g>
        );
      })}
    </g>
  );
}

function Arms({ swords, cap }: { readonly swords: number; readonly cap: number }) {
  const blades = Math.min(6, Math.ceil(swords / 10));
  const textY = blades > 0 ? 312 : 330;
  return (
    <g>
      <g class="cut-box">
        <rect x="672" y="278" width="78" height="114" rx="4" />
        <text x="711" y="294" class="cut-caption">
          ARMS
        </text>
        <text x="711" y={textY} class="cut-figure">
          {swords} / {cap}
        </text>
        <text x="711" y={textY + 13} class="cut-small">
          swords
        </text>
      </g>
      {Array.from({ length: blades }, (_, k) => {
        const x = 684 + k * 11;
        return (
          <g key={k} class="cut-sword">
            <line x1={x} y1="340" x2={x} y2="372" class="blade" />
            <line x1={x - 4} y1="372" x2={x + 4} y2="372" class="guard" />
            <line x1={x} y1="372" x2={x} y2="382" class="grip" />
          </g>
        );
      })}
    </g>
  );
}
