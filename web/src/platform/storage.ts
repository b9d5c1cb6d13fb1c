// The browser's key-value store, with every failure ignored: private modes,
// a full quota or a store that refuses access leave the game playing in memory.

/** The stored text, or null when it is missing or cannot be read. */
export function readStored(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

/** Writes the text; a write that fails is dropped. */
export function writeStored(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // Storage full or refused: the game goes on in memory.
  }
}
