// Signing in, founding a house, confirming the email, recovering the sign-in
// and answering the authenticator: one form whose fields follow its mode.
import { useState } from 'preact/hooks';
import { Link } from '../../navigation/router';
import { useAuth } from '../../online/AuthContext';
import { AccountFields, type FieldValues } from './AccountFields';
import { MODE_INTROS, MODE_TITLES, SUBMIT_LABELS, type AccountMode } from './accountTexts';
import type { Runner } from './useRunner';

export interface FormPlace {
  readonly mode: AccountMode;
  readonly note: string;
}

interface AccountFormProps {
  readonly place: FormPlace;
  readonly onSwitch: (mode: AccountMode, note?: string) => void;
  readonly values: FieldValues;
  readonly onChange: (change: Partial<FieldValues>) => void;
  readonly passwordShown: boolean;
  readonly onTogglePassword: () => void;
  readonly runner: Runner;
}

interface Pending {
  readonly email: string;
  readonly password: string;
}

const CONFIRMED = 'Email confirmed. Sign in to continue.';

export function AccountForm({ place, onSwitch, values, onChange, passwordShown, onTogglePassword, runner }: AccountFormProps) {
  const auth = useAuth();
  const [challenge, setChallenge] = useState('');
  const [pending, setPending] = useState<Pending | null>(null);
  const { mode, note } = place;
  const { busy, error, run } = runner;
  const minimum = auth.config?.passwordMinLength ?? 8;
  const intro = MODE_INTROS[mode];

  // A sign-in that may need the authenticator next.
  async function signIn(email: string, password: string) {
    const token = await auth.signIn(email, password);
    if (token) {
      setChallenge(token);
      onSwitch('mfa');
    } else {
      onSwitch('signin');
    }
  }

  const actions: Record<AccountMode, () => Promise<void>> = {
    signin: async () => {
      const password = values.password;
      onChange({ password: '' });
      await signIn(values.email.trim(), password);
    },
    mfa: async () => {
      await auth.verifyMfa(challenge, values.authCode.trim());
    },
    register: async () => {
      const email = values.email.trim();
      await auth.register(email, values.password, values.houseName.trim());
      setPending({ email, password: values.password });
      onSwitch('verify', `We sent a one-time code to ${email}. It can take a minute to arrive.`);
    },
    verify: async () => {
      await auth.verifyEmail(values.code.replace(/\s/g, ''));
      const registered = pending;
      setPending(null);
      if (!registered) return onSwitch('signin', CONFIRMED);
      try {
        await signIn(registered.email, registered.password);
      } catch {
        onSwitch('signin', CONFIRMED);
      }
    },
    forgot: async () => {
      const message = await auth.forgotPassword(values.email.trim());
      onSwitch('reset', message || 'If that email has an account, a recovery code is on its way.');
    },
    reset: async () => {
      const message = await auth.resetPassword(values.code.trim(), values.password);
      onSwitch('signin', message || 'Password changed. Sign in to continue.');
    },
  };

  return (
    <form
      class="account-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (!busy) void run(actions[mode]);
      }}
    >
      <p class="caption">Multiplayer</p>
      <h1>{MODE_TITLES[mode]}</h1>
      {intro && <p class="account-intro">{intro}</p>}
      {note && (
        <p class="account-note" role="status">
          {note}
        </p>
      )}
      {error && (
        <p class="account-error" role="alert">
          {error}
        </p>
      )}
      <AccountFields
        mode={mode}
        values={values}
        onChange={onChange}
        passwordShown={passwordShown}
        onTogglePassword={onTogglePassword}
        minimum={minimum}
      />
      <button type="submit" class="wood wood-gold account-submit" disabled={busy}>
        {busy ? 'Working…' : SUBMIT_LABELS[mode]}
      </button>
      <div class="account-links">
        {mode !== 'signin' && (
          <button
            type="button"
            class="account-link"
            onClick={() => {
              setPending(null);
              onSwitch('signin');
            }}
          >
            Back to sign in
          </button>
        )}
        {mode === 'signin' && auth.config?.allowRegistration !== false && (
          <button type="button" class="account-link" onClick={() => onSwitch('register')}>
            Create an account
          </button>
        )}
        {mode === 'signin' && (
          <button type="button" class="account-link" onClick={() => onSwitch('forgot')}>
            Forgot password?
          </button>
        )}
        {(mode === 'signin' || mode === 'register') && (
          <button type="button" class="account-link" onClick={() => onSwitch('verify')}>
            I have an email code
          </button>
        )}
        {mode === 'forgot' && (
          <button type="button" class="account-link" onClick={() => onSwitch('reset')}>
            I have a recovery code
          </button>
        )}
        <Link href="/game" class="account-link">
          Play without signing in
        </Link>
      </div>
    </form>
  );
}
