// The page: the game screens under "/game", each found by its path.
import { useEffect } from 'preact/hooks';
import { GameFrame } from '../frame/GameFrame';
import { GameProvider } from '../runtime/GameProvider';
import { usePath } from './router';
import { GAME_ROUTES } from './routes';

/** "/game/map/" and "/game/map" are the same screen. */
function normalise(path: string): string {
  return path.length > 1 ? path.replace(/\/+$/, '') : path;
}

export function App() {
  const path = normalise(usePath());
  const route = GAME_ROUTES.find((candidate) => candidate.path === path) ?? (path === '/' ? GAME_ROUTES[0] : undefined);
  useEffect(() => {
    document.title = route?.title ?? 'Quaymark: Tidewrit';
  }, [route]);
  if (!route) {
    return (
      <main class="not-found">
        <h1>404</h1>
        <p>This page could not be found.</p>
      </main>
    );
  }
  const Screen = route.screen;
  return <GameProvider>{route.framed ? <GameFrame><Screen /></GameFrame> : <Screen />}</GameProvider>;
}
