// Files the player keeps: a picture of the chronicle, a voyage to move to another
// machine. In a browser the page offers the file as a download; the desktop
// window's shell answers the same download with its own save dialog.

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
