// The page: the landing page at "/", the game screens under "/game", each
// found by its path, and a plain page for any other path. Only the game
// screens wait for the engine.
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';
import { GameFrame } from '../frame/GameFrame';
import { AuthProvider } from '../online/AuthProvider';
import { GameProvider } from '../runtime/GameProvider';
import { LandingPage } from '../screens/landing/LandingPage';
import { EngineGate } from './EngineGate';
import { NotFound } from './NotFound';
import { markReady } from './ready';
import { usePath } from '../navigation/router';
import { GAME_ROUTES, SITE_TITLE } from './routes';
import { Guard } from '../components/Guard';
import { focusScreen } from '../components/useDialogFocus';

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
  useLayoutEffect(() => {
    if (!route) markReady();
  }, [route]);
  // A control that went with the screen it was on leaves the focus nowhere:
  // the keyboard goes on from the new screen's heading. Not on the first
  // screen of a visit, which the page opens on.
  const arrived = useRef(path);
  useEffect(() => {
    const active = document.activeElement;
    if (arrived.current !== path && (!active || active === document.body)) focusScreen();
    arrived.current = path;
  }, [path]);
  if (path === '/') return <LandingPage />;
  if (!route) return <NotFound />;
  const Screen = route.screen;
  const screen = (
    <Guard what="screen">
      <Screen />
    </Guard>
  );
  return (
    <EngineGate>
      <Guard what="screen">
        <GameProvider>
          <AuthProvider>{route.framed ? <GameFrame>{screen}</GameFrame> : screen}</AuthProvider>
        </GameProvider>
      </Guard>
    </EngineGate>
  );
}
