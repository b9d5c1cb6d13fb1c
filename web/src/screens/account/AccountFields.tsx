// The fields of the sign-in form, each shown in the modes that need it.
import type { ComponentChildren } from 'preact';
import type { AccountMode } from './accountTexts';

export interface FieldValues {
  readonly email: string;
  readonly password: string;
  readonly houseName: string;
  readonly code: string;
  readonly authCode: string;
}

interface AccountFieldsProps {
  readonly mode: AccountMode;
  readonly values: FieldValues;
  readonly onChange: (change: Partial<FieldValues>) => void;
  readonly passwordShown: boolean;
  readonly onTogglePassword: () => void;
  /** The service's password minimum. */
  readonly minimum: number;
}

const has = (mode: AccountMode, modes: readonly AccountMode[]) => modes.includes(mode);

function Field({ id, label, children }: { readonly id: string; readonly label: string; readonly children: ComponentChildren }) {
  return (
    <div class="account-field">
      <label for={id}>{label}</label>
      {children}
    </div>
  );
}

export function AccountFields({ mode, values, onChange, passwordShown, onTogglePassword, minimum }: AccountFieldsProps) {
  const newPassword = mode !== 'signin';
  return (
    <div class="account-fields">
      {has(mode, ['signin', 'register', 'forgot']) && (
        <Field id="account-email" label="Email">
          <input
            id="account-email"
            type="email"
            name="email"
            autoComplete="username"
            required
            value={values.email}
            onInput={(e) => onChange({ email: e.currentTarget.value })}
          />
        </Field>
      )}
      {mode === 'register' && (
        <Field id="account-house" label="House name">
          <input
            id="account-house"
            type="text"
            name="nickname"
            autoComplete="nickname"
            required
            maxLength={40}
            value={values.houseName}
            onInput={(e) => onChange({ houseName: e.currentTarget.value })}
          />
        </Field>
      )}
      {has(mode, ['verify', 'reset']) && (
        <Field id="account-code" label="One-time code">
          <input
            id="account-code"
            type="text"
            name="one-time-code"
            autoComplete="one-time-code"
            autoCapitalize="off"
            autoCorrect="off"
            spellcheck={false}
            required
            value={values.code}
            onInput={(e) => onChange({ code: e.currentTarget.value })}
          />
        </Field>
      )}
      {has(mode, ['signin', 'register', 'reset']) && (
        <Field id="account-password" label={mode === 'reset' ? 'New password' : 'Password'}>
          <span class="account-password">
            <input
              id="account-password"
              aria-describedby={newPassword ? 'account-password-rule' : undefined}
              // One input whose type changes, so the caret stays put (the typings allow one literal type).
              type={(passwordShown ? 'text' : 'password') as 'text'}
              name="password"
              autoComplete={newPassword ? 'new-password' : 'current-password'}
              required
              minLength={newPassword ? minimum : 1}
              maxLength={128}
              value={values.password}
              onInput={(e) => onChange({ password: e.currentTarget.value })}
            />
            <button type="button" class="account-show" aria-pressed={passwordShown} onClick={onTogglePassword}>
              {passwordShown ? 'Hide' : 'Show'}
            </button>
          </span>
          {newPassword && <small id="account-password-rule">{minimum} to 128 characters.</small>}
        </Field>
      )}
      {mode === 'mfa' && (
        <Field id="account-authenticator" label="Authenticator or recovery code">
          <input
            id="account-authenticator"
            type="text"
            name="authenticator"
            inputMode="numeric"
            autoComplete="one-time-code"
            required
            value={values.authCode}
            onInput={(e) => onChange({ authCode: e.currentTarget.value })}
          />
        </Field>
      )}
    </div>
  );
}
