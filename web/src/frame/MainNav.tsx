// The six places of the game as wooden tabs; the one the route is in is gold.
import { Link } from '../navigation/router';
import { useGame } from '../runtime/GameProvider';

const ENTRIES = [
  { label: 'Map', route: '/game/map' },
  { label: 'Market', route: '/game/market' },
  { label: 'Town', route: '/game/town' },
  { label: 'Fleet', route: '/game/fleet' },
  { label: 'Decrees', route: '/game/decree' },
  { label: 'Ledger', route: '/game/ledger' },
] as const;

/** "/game/fleet/ship" is in "Fleet"; "/game/fleetwood" would not be. */
function isIn(path: string, route: string): boolean {
  return path === route || path.startsWith(`${route}/`);
}

export function MainNav({ path }: { readonly path: string }) {
  const pending = useGame().state.decree !== null;
  return (
    <nav class="main-nav" aria-label="Places">
      {ENTRIES.map(({ label, route }) => {
        const active = isIn(path, route);
        return (
          <Link key={route} href={route} class={active ? 'wood wood-gold' : 'wood wood-dark'} aria-current={active ? 'page' : undefined}>
            {route === '/game/decree' && pending ? `${label} •` : label}
          </Link>
        );
      })}
    </nav>
  );
}
