// The head of a port's bank or insurer: the way back to town, the sign and the
// house's treasury beside this place's own terms.
import type { ComponentChildren } from 'preact';
import { Link } from '../../navigation/router';

interface PlaceHeaderProps {
  readonly portName: string;
  readonly sign: string;
  readonly treasury: string;
  readonly negative: boolean;
  /** The highlighted tag: what this place offers. */
  readonly terms: ComponentChildren;
}

export function PlaceHeader({ portName, sign, treasury, negative, terms }: PlaceHeaderProps) {
  return (
    <header class="place-head">
      <Link href="/game/town" class="wood wood-dark place-back">
        ← {portName}
      </Link>
      <h1 class="sign place-sign">{sign}</h1>
      <div class="place-tags">
        <span class={negative ? 'tag place-gold down' : 'tag place-gold'}>Treasury {treasury} gold</span>
        <span class="tag place-terms">{terms}</span>
      </div>
    </header>
  );
}
