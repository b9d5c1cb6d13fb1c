// The live game for every screen under "/game": its state, the hour of day,
// the dispatcher and the runtime's passing values (picking, selling, toast).
//
// A first, minimal runtime: it loads and saves through the engine's session
// and has no clock yet. Screens depend only on `useGame` and `useHour`.
import { createContext } from 'preact';
import type { ComponentChildren } from 'preact';
import { useCallback, useContext, useEffect, useMemo, useState } from 'preact/hooks';
import { useEngine } from '../engine/EngineContext';
import type { Action, GameState, GoodId } from '../engine/types';

export interface GameContextValue {
  readonly state: GameState;
  readonly ready: boolean;
  readonly dispatch: (action: Action) => void;
  readonly toast: (text: string) => void;
  readonly picking: boolean;
  readonly setPicking: (picking: boolean) => void;
  readonly selling: GoodId | null;
  readonly setSelling: (good: GoodId | null) => void;
}

const GameContext = createContext<GameContextValue | null>(null);
const HourContext = createContext<number>(0);

const SAVE_KEY = 'quaymark.save.v2';

export function GameProvider({ children }: { readonly children?: ComponentChildren }) {
  const engine = useEngine();
  const [state, setState] = useState<GameState>(() => engine.call('session.state', {}));
  const [ready, setReady] = useState(false);
  const [picking, setPicking] = useState(false);
  const [selling, setSelling] = useState<GoodId | null>(null);
  const [notice, setNotice] = useState<string | null>(null);

  useEffect(() => {
    try {
      const text = window.localStorage.getItem(SAVE_KEY);
      const loaded = engine.call('session.load', { value: JSON.parse(text ?? 'null') as unknown });
      if (loaded.loaded) setState(loaded.state);
    } catch {
      // An unreadable save leaves the start-up game on screen.
    }
    setReady(true);
  }, [engine]);

  const dispatch = useCallback(
    (action: Action) => {
      if (!engine.call('session.dispatch', { action }).changed) return;
      const next = engine.call('session.state', {});
      setState(next);
      try {
        window.localStorage.setItem(SAVE_KEY, JSON.stringify(next));
      } catch {
        // Storage failures are ignored; the game goes on in memory.
      }
    },
    [engine],
  );

  const toast = useCallback((text: string) => {
    setNotice(text);
    window.setTimeout(() => setNotice((shown) => (shown === text ? null : shown)), 3200);
  }, []);

  const value = useMemo(
    () => ({ state, ready, dispatch, toast, picking, setPicking, selling, setSelling }),
    [state, ready, dispatch, toast, picking, selling],
  );
  return (
    <GameContext.Provider value={value}>
      <HourContext.Provider value={0}>
        {children}
        {notice && (
          <div class="toast" role="status">
            <span class="pip" />
            {notice}
          </div>
        )}
      </HourContext.Provider>
    </GameContext.Provider>
  );
}

export function useGame(): GameContextValue {
  const value = useContext(GameContext);
  if (!value) throw new Error('useGame must be used inside <GameProvider>');
  return value;
}

/** The hour of the current day, 0 to 23. */
export function useHour(): number {
  return useContext(HourContext);
}
