// Files the player keeps: a picture of the chronicle, a voyage to move to another
// machine. In a browser the page offers the file as a download; the desktop
// window's shell answers the same download with its own save dialog, and the
// file input below with its own file chooser.

/** Offers `data` as a file named `name` for the player to keep. */
export function saveFile(name: string, data: Blob): void {
  const url = URL.createObjectURL(data);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.rel = 'noopener';
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken its copy once the click's task has run.
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

/** A chosen file's name and text; its size is told before reading, so an oversized file is never read whole. */
export interface OpenedFile {
  readonly name: string;
  readonly size: number;
  readonly text: () => Promise<string>;
}

/**
 * Asks the player for one file (`accept` as an input's, e.g. ".json"). Resolves
 * with it, or with null when the player cancels. Call it from a click: browsers
 * open the chooser only for a player's own gesture.
 */
export function openFile(accept: string): Promise<OpenedFile | null> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.hidden = true;
    const done = (file: File | null) => {
      input.remove();
      resolve(file ? { name: file.name, size: file.size, text: () => file.text() } : null);
    };
    input.addEventListener('change', () => done(input.files?.[0] ?? null), { once: true });
    input.addEventListener('cancel', () => done(null), { once: true });
    document.body.append(input);
    input.click();
  });
}
