// A modal dialog: a parchment card on a veil over the whole window. It has no
// close button and ignores Escape and clicks on the veil: only the answers
// inside it close it. It takes the focus when it opens, Tab and Shift+Tab go round its controls and
// never leave it (the page behind it is also made inert by its host), and when
// it closes the focus goes back to the control that had it before, or else to
// the screen's heading.
import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';
import { trapKeys, useReturnFocus } from './useDialogFocus';

interface ModalProps {
  /** The id of the element that names the dialog (its title). */
  readonly labelledBy: string;
  /** "corner": a light veil with the card at the top right, leaving the map in view. */
  readonly placement?: 'centre' | 'corner';
  readonly class?: string;
  /** What takes the focus: the dialog itself (the default), or its chosen option or first control. */
  readonly focus?: 'dialog' | 'control';
  /** A class for the veil, to stack it above other dialogs. */
  readonly veilClass?: string;
  readonly children?: ComponentChildren;
}

const FOCUSABLE = 'input:not([disabled]), button:not([disabled]), a[href], [tabindex]:not([tabindex="-1"])';

export function Modal({
  labelledBy,
  placement = 'centre',
  class: extra,
  focus = 'dialog',
  veilClass,
  children,
}: ModalProps) {
  const card = useRef<HTMLElement>(null);
  useReturnFocus(card);
  useLayoutEffect(() => {
    const dialog = card.current;
    if (!dialog) return;
    // A chosen option takes the focus before the first control, so arrow keys stay in its group.
    const control = focus === 'control' ? (dialog.querySelector<HTMLElement>('input:checked') ?? dialog.querySelector<HTMLElement>(FOCUSABLE)) : null;
    (control ?? dialog).focus({ preventScroll: true });
  }, []);
  const onKeyDown = (event: KeyboardEvent) => card.current && trapKeys(card.current, event);

  return (
    <div class={`${placement === 'corner' ? 'veil light corner' : 'veil'}${veilClass ? ` ${veilClass}` : ''}`}>
      <section
        ref={card}
        class={`modal parch${placement === 'corner' ? ' corner' : ''}${extra ? ` ${extra}` : ''}`}
        role="dialog"
        aria-modal="true"
        aria-labelledby={labelledBy}
        tabIndex={-1}
        onKeyDown={onKeyDown}
      >
        {children}
      </section>
    </div>
  );
}
