// The logo at the left of the status bar: the seal and the game's name, a way back to the title screen.
import { Link } from '../navigation/router';
import { SealEmblem } from './SealEmblem';

export function FrameLogo() {
  return (
    <Link href="/game" class="frame-logo" aria-label="Quaymark: Tidewrit — title screen">
      <SealEmblem size={40} />
      <span class="logo-words" aria-hidden="true">
        <span class="logo-name">Quaymark</span>{' '}
        <span class="logo-sub">TIDEWRIT</span>
      </span>
    </Link>
  );
}
