// The browser's key-value store. Private modes, a full quota or a store that
// refuses access never stop the game: reads give nothing, and a write tells
// whether it was kept, for the runtime to tell the player.

/** The stored text, or null when it is missing or cannot be read. */
export function readStored(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

/** Writes the text; false when storage is full or refuses it (the game goes on in memory). */
export function writeStored(key: string, value: string): boolean {
  try {
    window.localStorage.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}

/** Removes the key; false when storage refuses it. */
export function removeStored(key: string): boolean {
  try {
    window.localStorage.removeItem(key);
    return true;
  } catch {
    return false;
  }
}
