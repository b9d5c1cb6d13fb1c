// The bar kept at the top of the landing page: brand, section jumps, "Play".
import { Link } from '../../navigation/router';

const JUMPS = [
  ['features', 'The game'],
  ['fleet', 'Ships'],
  ['how', 'How it plays'],
  ['download', 'Download'],
] as const;

export function LandingNav() {
  return (
    <header class="landing-nav">
      <Link href="/" class="landing-brand">
        <span class="landing-brand-name">Quaymark</span>
        <span class="landing-brand-sub">TIDEWRIT</span>
      </Link>
      <nav aria-label="Page" class="landing-jumps">
        {JUMPS.map(([id, label]) => (
          <a key={id} href={`#${id}`}>
            {label}
          </a>
        ))}
      </nav>
      <Link href="/game/" class="wood wood-gold landing-play">
        Play
      </Link>
    </header>
  );
}
