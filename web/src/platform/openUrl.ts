// Opens an outside address. Inside the game's desktop window the shell's bridge
// hands it to the system browser (only the game's website is allowed there; any
// other address is refused and the promise rejects). In a browser it opens in a
// new window that is not told which page sent it.

export const OPEN_URL_COMMAND = 'plugin:opener|open_url';

type ShellCommand =
  | { cmd: typeof OPEN_URL_COMMAND; args: { url: string } }
  | { cmd: 'window|set_zoom'; args: { percent: number } };

/** The desktop shell's bridge, present only in the game's own window. */
interface ShellBridge {
  postMessage(message: ShellCommand): Promise<unknown>;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { quaymark?: ShellBridge } };
  }
}

/** The bridge, when the page runs inside the game's desktop window. */
export function shellBridge(): ShellBridge | undefined {
  return window.webkit?.messageHandlers?.quaymark;
}

/** True when the page runs inside the game's desktop window. */
export function insideShell(): boolean {
  return shellBridge() !== undefined;
}

/** Resolves once the address is opening; rejects when the shell refuses it. */
export async function openUrl(url: string): Promise<void> {
  const bridge = shellBridge();
  if (bridge) {
    await bridge.postMessage({ cmd: OPEN_URL_COMMAND, args: { url } });
    return;
  }
  window.open(url, '_blank', 'noopener,noreferrer');
}
