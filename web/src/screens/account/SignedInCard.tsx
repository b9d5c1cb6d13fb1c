// The card of a signed-in player: the voyage and its cloud save, saving by
// hand, a fresh online voyage, and signing out.
import { useMemo, useState } from 'preact/hooks';
import { navigate } from '../../navigation/router';
import type { OnlineUser } from '../../engine/calls/online';
import { useEngine } from '../../engine/EngineContext';
import { useAuth } from '../../online/AuthContext';
import { useGame } from '../../runtime/GameProvider';
import { cloudLine } from './accountTexts';
import { RestartQuestion } from './RestartQuestion';
import { SecurityPageLink } from './SecurityPageLink';
import type { Runner } from './useRunner';
import { useNow } from './useNow';
import { VoyageNote } from './VoyageNote';

interface SignedInCardProps {
  readonly user: OnlineUser;
  readonly runner: Runner;
  readonly onSignedOut: () => void;
}

export function SignedInCard({ user, runner, onSignedOut }: SignedInCardProps) {
  const engine = useEngine();
  const { state, toast } = useGame();
  const { cloud, saveNow, signOut, restart, securityPage } = useAuth();
  const [asking, setAsking] = useState(false);
  const now = useNow(15_000);
  const note = useMemo(() => engine.call('online.voyage', {}), [engine, state]);
  const { busy, error, run } = runner;

  return (
    <div class="account-signed-in">
      <p class="caption">Multiplayer</p>
      <h1>{user.displayName || 'Your house'}</h1>
      <p class="account-email">{user.email}</p>
      <VoyageNote note={note} />
      <p class={cloud.phase === 'error' ? 'account-cloud warn' : 'account-cloud'} role="status">
        {cloudLine(cloud, now)}
      </p>
      {error && (
        <p class="account-error" role="alert">
          {error}
        </p>
      )}
      <div class="account-row">
        <button type="button" class="wood" onClick={() => navigate('/game/map')}>
          Continue voyage
        </button>
        <button
          type="button"
          class="wood wood-gold"
          disabled={busy || cloud.phase === 'saving' || cloud.phase === 'checking'}
          onClick={() => void run(saveNow)}
        >
          Save now
        </button>
      </div>
      <div class="account-row">
        <button type="button" class="wood wood-dark" disabled={busy || asking} onClick={() => setAsking(true)}>
          {note.online ? 'Restart voyage' : 'Start multiplayer voyage'}
        </button>
        <button
          type="button"
          class="wood wood-dark"
          disabled={busy}
          onClick={() =>
            void run(async () => {
              await signOut();
              onSignedOut();
            })
          }
        >
          Sign out
        </button>
      </div>
      {asking && (
        <RestartQuestion
          online={note.online}
          onYes={() => {
            restart();
            setAsking(false);
            toast('A fresh multiplayer voyage. Choose your home base.');
            navigate('/game/start');
          }}
          onCancel={() => setAsking(false)}
        />
      )}
      <button type="button" class="wood wood-dark account-title-button" onClick={() => navigate('/game')}>
        Title screen
      </button>
      <p class="account-small">
        To change your password, add an authenticator app or end other sessions, use the{' '}
        <SecurityPageLink href={securityPage} />.
      </p>
    </div>
  );
}
