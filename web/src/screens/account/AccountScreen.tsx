// "/game/account": signing in to the online service, founding a house and
// confirming it, recovering a sign-in, and for a signed-in player the cloud
// save, a fresh online voyage and signing out. One card over the town.
import { useCallback, useState } from 'preact/hooks';
import { useAuth } from '../../online/AuthContext';
import { AccountForm, type FormPlace } from './AccountForm';
import type { FieldValues } from './AccountFields';
import type { AccountMode } from './accountTexts';
import { SignedInCard } from './SignedInCard';
import { useRunner } from './useRunner';
import './account.css';

const EMPTY: FieldValues = { email: '', password: '', houseName: '', code: '', authCode: '' };

export function AccountScreen() {
  const { ready, user } = useAuth();
  const runner = useRunner();
  const [place, setPlace] = useState<FormPlace>({ mode: 'signin', note: '' });
  const [values, setValues] = useState<FieldValues>(EMPTY);
  const [passwordShown, setPasswordShown] = useState(false);

  // A new mode keeps the email and the house name and forgets the rest.
  const switchTo = useCallback(
    (mode: AccountMode, note = '') => {
      setPlace({ mode, note });
      setValues((old) => ({ ...old, password: '', code: '', authCode: '' }));
      setPasswordShown(false);
      runner.setError('');
    },
    [runner.setError],
  );

  let content;
  if (!ready) {
    content = (
      <p class="account-checking" role="status">
        Checking for a saved session…
      </p>
    );
  } else if (user) {
    content = (
      <SignedInCard user={user} runner={runner} onSignedOut={() => switchTo('signin', 'You are signed out. Your voyage stays on this device.')} />
    );
  } else {
    content = (
      <AccountForm
        place={place}
        onSwitch={switchTo}
        values={values}
        onChange={(change) => setValues((old) => ({ ...old, ...change }))}
        passwordShown={passwordShown}
        onTogglePassword={() => setPasswordShown((shown) => !shown)}
        runner={runner}
      />
    );
  }
  return (
    <main class="shaded-town account-screen">
      <section class="account-card parch">{content}</section>
    </main>
  );
}
