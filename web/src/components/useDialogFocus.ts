// What every modal dialog does with the keyboard: Tab and Shift+Tab go round
// its controls and never leave it, and when it closes the focus goes back to
// the control that had it before it opened, or else to the screen's heading.
import type { RefObject } from 'preact';
import { useLayoutEffect } from 'preact/hooks';

const FOCUSABLE = 'input:not([disabled]), button:not([disabled]), select:not([disabled]), a[href], [tabindex]:not([tabindex="-1"])';
const MODAL = '[aria-modal="true"]';

// The last control outside any modal dialog that had the focus, watched from
// the start. Read when a dialog opens: by then the page behind it may be
// inert and have lost it.
let lastOutside: HTMLElement | null = null;
document.addEventListener('focusin', (event) => {
  const target = event.target;
  if (target instanceof HTMLElement && !target.closest(MODAL)) lastOutside = target;
});

/** Radio buttons count once, by the checked one, as Tab itself takes them. */
function tabStops(dialog: HTMLElement): HTMLElement[] {
  return Array.from(dialog.querySelectorAll<HTMLElement>(FOCUSABLE)).filter(
    (element) => !(element instanceof HTMLInputElement && element.type === 'radio' && !element.checked),
  );
}

function radioGroup(element: Element | null): string | null {
  return element instanceof HTMLInputElement && element.type === 'radio' ? element.name : null;
}

/** Whether `at` is `stop`, or a radio button of the same group. */
function isStop(at: Element | null, stop: HTMLElement): boolean {
  return at === stop || (radioGroup(at) !== null && radioGroup(at) === radioGroup(stop));
}

/**
 * Gives the focus to the screen's heading (or, without one, the screen
 * itself), so the keyboard goes on from the top of the screen. The heading
 * is focusable only by script.
 */
export function focusScreen(): void {
  let target: HTMLElement | null = null;
  for (const selector of ['main h1', 'main h2', 'h1', 'main']) target ??= document.querySelector<HTMLElement>(selector);
  if (!target || target.closest('[inert]')) return;
  if (!target.hasAttribute('tabindex')) target.setAttribute('tabindex', '-1');
  target.focus({ preventScroll: true });
}

/** The opener if it is still there to take the focus, else the heading of the screen. */
function returnFocus(opener: HTMLElement | null): void {
  const active = document.activeElement;
  // Another dialog has taken the focus since (the next sea event): leave it there.
  if (active instanceof HTMLElement && active.closest(MODAL)) return;
  if (opener?.isConnected && !opener.closest('[inert]')) {
    opener.focus({ preventScroll: true });
    if (document.activeElement === opener) return;
  }
  focusScreen();
}

/** Keeps Tab inside the dialog. */
export function trapKeys(dialog: HTMLElement, event: KeyboardEvent): void {
  if (event.key !== 'Tab') return;
  const stops = tabStops(dialog);
  const first = stops[0];
  const last = stops[stops.length - 1];
  if (!first || !last) {
    event.preventDefault();
    return;
  }
  const at = document.activeElement;
  if (event.shiftKey && (at === dialog || isStop(at, first))) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && isStop(at, last)) {
    event.preventDefault();
    first.focus();
  }
}

/**
 * Remembers what had the focus before the dialog opened and gives it back
 * when the dialog goes. Call before the dialog's own layout effect takes the focus.
 */
export function useReturnFocus(dialog: RefObject<HTMLElement | null>): void {
  useLayoutEffect(() => {
    const opener = lastOutside;
    const element = dialog.current;
    // After the whole change is drawn, so a dialog that follows this one keeps the focus.
    return () => {
      if (element?.contains(document.activeElement) || document.activeElement === document.body || !document.activeElement)
        queueMicrotask(() => returnFocus(opener));
    };
  }, [dialog]);
}
