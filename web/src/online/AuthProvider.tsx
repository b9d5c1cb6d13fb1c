// The online session for every "/game" screen: it lives inside the game
// runtime, lends the engine's online session the game's dispatcher and
// notices, and offers `useAuth`. The cloud-choice dialog is drawn here, over
// whatever screen is open.
import type { ComponentChildren } from 'preact';
import { useEffect, useMemo, useState } from 'preact/hooks';
import { useEngine } from '../engine/EngineContext';
import { useGame } from '../runtime/GameProvider';
import { AuthContext, type Auth, type LedgerDocument } from './AuthContext';
import { CloudChoiceDialog } from './CloudChoiceDialog';
import './online.css';
import { onlineHost } from './OnlineHost';

export function AuthProvider({ children }: { readonly children?: ComponentChildren }) {
  const engine = useEngine();
  const { state, dispatch, toast } = useGame();
  const host = useMemo(() => onlineHost(engine), [engine]);
  const [view, setView] = useState(() => host.current());

  useEffect(() => {
    setView(host.current());
    return host.subscribe(setView);
  }, [host]);
  useEffect(() => host.bind({ dispatch, toast }), [host, dispatch, toast]);
  // The device's side of the choice follows the game.
  useEffect(() => {
    if (view.choice) host.input('online.view', {});
  }, [host, state, view.choice !== null]);

  const auth = useMemo<Auth>(
    () => ({
      ready: view.ready,
      user: view.user,
      config: view.config,
      cloud: view.cloud,
      securityPage: view.securityPage,
      signIn: async (email, password) => ((await host.operation('online.signIn', { email, password })) as string | null) ?? null,
      verifyMfa: async (challengeToken, code) => {
        await host.operation('online.verifyMfa', { challengeToken, code });
      },
      signOut: async () => {
        await host.operation('online.signOut', {});
      },
      saveNow: async () => {
        await host.operation('online.saveNow', {});
      },
      restart: () => host.input('online.restart', {}),
      register: async (email, password, displayName) =>
        String(await host.operation('online.register', { email, password, displayName })),
      verifyEmail: async (token) => String(await host.operation('online.verifyEmail', { token })),
      forgotPassword: async (email) => String(await host.operation('online.forgotPassword', { email })),
      resetPassword: async (token, password) => String(await host.operation('online.resetPassword', { token, password })),
      readLedger: async () => (await host.operation('online.ledger', {})) as readonly LedgerDocument[],
    }),
    [host, view],
  );

  const choosing = view.user !== null && view.choice !== null;
  return (
    <AuthContext.Provider value={auth}>
      <div class="auth-scope" inert={choosing}>
        {children}
      </div>
      {choosing && view.choice && <CloudChoiceDialog choice={view.choice} onChoose={(keep) => host.input('online.choose', { keep })} />}
    </AuthContext.Provider>
  );
}
