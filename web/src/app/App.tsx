// The page: the landing page at "/", the game screens under "/game", each
// found by its path, and a plain page for any other path.
import { useEffect } from 'preact/hooks';
import { GameFrame } from '../frame/GameFrame';
import { AuthProvider } from '../online/AuthProvider';
import { GameProvider } from '../runtime/GameProvider';
import { LandingPage } from '../screens/landing/LandingPage';
import { NotFound } from './NotFound';
import { usePath } from '../navigation/router';
import { GAME_ROUTES, SITE_TITLE } from './routes';

/** "/game/map/" and "/game/map" are the same screen. */
function normalise(path: string): string {
  return path.length > 1 ? path.replace(/\/+$/, '') : path;
}

export function App() {
  const path = normalise(usePath());
  const route = GAME_ROUTES.find((candidate) => candidate.path === path);
  useEffect(() => {
    document.title = route?.title ?? SITE_TITLE;
  }, [route]);
  if (path === '/') return <LandingPage />;
  if (!route) return <NotFound />;
  const Screen = route.screen;
  return (
    <GameProvider>
      <AuthProvider>
        {route.framed ? (
          <GameFrame>
            <Screen />
          </GameFrame>
        ) : (
          <Screen />
        )}
      </AuthProvider>
    </GameProvider>
  );
}
