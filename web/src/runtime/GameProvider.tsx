// The live game for every screen under "/game": its state, the hour of day,
// the dispatcher and the runtime's passing values (picking, selling, toast).
//
// The engine owns the live game (its session is the game the player plays, so
// engine queries without a `state` see it); the runtime host performs what
// the engine answers (saving, the clock, shortcuts, sound, notices). After a
// change the engine sends only the fields that changed, and `state` is a new
// object sharing every unchanged field with the last one; while nothing
// changes, `state` keeps its identity.
import { createContext } from 'preact';
import type { ComponentChildren } from 'preact';
import { useCallback, useContext, useEffect, useMemo, useState } from 'preact/hooks';
import { useEngine } from '../engine/EngineContext';
import type { Action, GameState, GoodId } from '../engine/types';
import { NoticeToasts } from './NoticeToasts';
import { Notices } from './notices';
import { KeptVoyages } from './keptVoyages';
import { RuntimeHost, type RuntimeView } from './runtimeHost';

export interface GameContextValue {
  readonly state: GameState;
  readonly ready: boolean;
  readonly dispatch: (action: Action) => void;
  readonly toast: (text: string) => void;
  readonly picking: boolean;
  readonly setPicking: (picking: boolean) => void;
  readonly selling: GoodId | null;
  readonly setSelling: (good: GoodId | null) => void;
  /** The voyages kept on this device (the title screen's). */
  readonly voyages: KeptVoyages;
}

const GameContext = createContext<GameContextValue | null>(null);
const HourContext = createContext<number>(0);

export function GameProvider({ children }: { readonly children?: ComponentChildren }) {
  const engine = useEngine();
  const [notices] = useState(() => new Notices());
  const [host] = useState(() => new RuntimeHost(engine, notices));
  const [voyages] = useState(() => new KeptVoyages(engine, host));
  const [view, setView] = useState<RuntimeView>(() => host.current());
  const [picking, setPicking] = useState(false);
  const [selling, setSelling] = useState<GoodId | null>(null);

  useEffect(() => {
    host.attach(setView);
    setView(host.current());
    return () => host.detach();
  }, [host]);

  const toast = useCallback((text: string) => notices.toast(text), [notices]);
  const { state, ready, hour } = view;
  const value = useMemo(
    () => ({ state, ready, dispatch: host.dispatch, toast, picking, setPicking, selling, setSelling, voyages }),
    [state, ready, host, toast, picking, selling, voyages],
  );
  return (
    <GameContext.Provider value={value}>
      <HourContext.Provider value={hour}>
        {children}
        <NoticeToasts notices={notices} />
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
