/** Marks the page drawn and ready for input (tests and the shell's start-up probe wait for it). */
export function markReady(): void {
  const root = document.getElementById('app');
  if (root) root.dataset['ready'] = 'true';
}
