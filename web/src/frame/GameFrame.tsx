// The frame around every game screen: status bar, guidance line and the
// dialogs that stop play. It keeps no state of its own; while no home port has
// been chosen it sends the player to the home-base chooser.
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import { navigate, usePath } from '../navigation/router';
import { useGame } from '../runtime/GameProvider';
import { DialogHost, hasDialog } from './DialogHost';
import { GuidanceLine } from './GuidanceLine';
import { StatusBar } from './StatusBar';
import { useBarHeight } from './useBarHeight';
import './frame.css';
import { Guard } from '../components/Guard';

/** "/game/map/" and "/game/map" are the same route. */
function routeOf(path: string): string {
  return path.length > 1 ? path.replace(/\/+$/, '') : path;
}

export function GameFrame({ children }: { readonly children?: ComponentChildren }) {
  const { state, ready } = useGame();
  const path = routeOf(usePath());
  const homeless = ready && state.home === null;
  const frame = useRef<HTMLDivElement>(null);
  useBarHeight(frame);

  useEffect(() => {
    if (homeless) navigate('/game/start', { replace: true });
  }, [homeless]);

  // Behind a dialog the page is inert: only the dialog's answers can be reached.
  const blocked = hasDialog(state, path);
  return (
    <div ref={frame} class="game-frame">
      <div class="frame-page" inert={blocked}>
        <Guard>
          <StatusBar path={path} />
        </Guard>
        <Guard>
          <GuidanceLine />
        </Guard>
        <div class="frame-screen">{children}</div>
      </div>
      <Guard>
        <DialogHost state={state} path={path} />
      </Guard>
    </div>
  );
}
