// The account screen's words: titles, introductions and buttons by mode, and
// the cloud status line.
import type { CloudStatus } from '../../engine/calls/online';

export type AccountMode = 'signin' | 'register' | 'verify' | 'forgot' | 'reset' | 'mfa';

export const MODE_TITLES: Readonly<Record<AccountMode, string>> = {
  signin: 'Sign in to multiplayer',
  register: 'Found your house',
  verify: 'Confirm your email',
  forgot: 'Recover your sign-in',
  reset: 'Choose a new password',
  mfa: 'Authenticator code',
};

export const MODE_INTROS: Partial<Readonly<Record<AccountMode, string>>> = {
  signin:
    'Sign in to play online: your voyage is saved to the cloud and your house is entered on the ledger of all players. You can play without signing in; that voyage stays on this device.',
  register: 'Your house name is shown to other players on the ledger.',
  verify: 'Paste the whole one-time code from the email. It is long, works once, and expires after a short while.',
  reset: 'Paste the recovery code from your email and choose a new password.',
};

export const SUBMIT_LABELS: Readonly<Record<AccountMode, string>> = {
  signin: 'Sign in',
  register: 'Create account',
  verify: 'Confirm email',
  forgot: 'Send recovery code',
  reset: 'Change password',
  mfa: 'Verify',
};

export const FALLBACK_ERROR = 'Something went wrong. Try again.';

/** "less than a minute ago", "1 minute ago", "{m} minutes ago". */
export function agoText(now: number, at: number): string {
  const minutes = Math.floor((now - at) / 60_000 + 0.5);
  if (minutes < 1) return 'less than a minute ago';
  if (minutes === 1) return '1 minute ago';
  return `${minutes} minutes ago`;
}

/** The cloud status line by phase; nothing for "off". */
export function cloudLine(cloud: CloudStatus, now: number): string {
  switch (cloud.phase) {
    case 'checking':
      return 'Looking for your cloud save…';
    case 'idle':
      return 'No cloud save yet. Your voyage is saved to the cloud about once a minute while you play.';
    case 'saving':
      return 'Saving to the cloud…';
    case 'saved':
      return `Saved to the cloud ${agoText(now, cloud.at ?? 0)}. You can continue this voyage on any device.`;
    case 'error': {
      const error = cloud.error ?? '';
      const held = error.includes('under your account') ? ' Automatic cloud saves are paused; press Save now to try again.' : '';
      return `Cloud save failed: ${error} Your voyage is still saved on this device.${held}`;
    }
    default:
      return '';
  }
}
