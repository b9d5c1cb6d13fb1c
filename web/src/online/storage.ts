// The online client's keys in the browser's store. Failures are ignored: a key
// that cannot be read is absent, a write that fails is dropped.
export const ONLINE_KEYS = ['quaymark.session.v1', 'quaymark.score.v1', 'quaymark.cloud.v1'] as const;

export function readOnlineKeys(): Record<string, string> {
  const values: Record<string, string> = {};
  for (const key of ONLINE_KEYS) {
    try {
      const value = window.localStorage.getItem(key);
      if (value !== null) values[key] = value;
    } catch {
      // unreadable: absent
    }
  }
  return values;
}

export function writeKey(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // dropped
  }
}

export function removeKey(key: string): void {
  try {
    window.localStorage.removeItem(key);
  } catch {
    // dropped
  }
}
