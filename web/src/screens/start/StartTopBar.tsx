// The chooser's own bar: the way back to the title, and what this screen is for.
import { Link } from '../../navigation/router';

export function StartTopBar() {
  return (
    <header class="topbar start-topbar">
      <Link href="/game" class="frame-logo start-logo" aria-label="Quaymark: Tidewrit — back to the title screen">
        <span class="logo-words" aria-hidden="true">
          <span class="logo-name">Quaymark</span>{' '}
          <span class="logo-sub">TIDEWRIT</span>
        </span>
      </Link>
      <p class="start-hint">
        <b>A new voyage</b> Where will House Aurel make its home? Your Kontor, your quarter and your shipyard stand there.
      </p>
    </header>
  );
}
