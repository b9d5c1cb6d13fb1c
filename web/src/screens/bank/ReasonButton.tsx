// A wooden button that may be unable to act: then it is drawn off, says why in
// its tooltip, and a click shows the reason as a notice instead of acting.
import type { ComponentChildren } from 'preact';
import { useGame } from '../../runtime/GameProvider';

interface ReasonButtonProps {
  /** Why the button cannot act now, or null when it can. */
  readonly reason: string | null;
  readonly onAct: () => void;
  /** The wooden variant when the button can act. */
  readonly variant?: 'wood-gold' | 'wood-dark' | 'wood-red' | '';
  readonly class?: string;
  readonly 'aria-label'?: string;
  readonly children?: ComponentChildren;
}

export function ReasonButton({ reason, onAct, variant = 'wood-gold', class: extra, children, ...rest }: ReasonButtonProps) {
  const { toast } = useGame();
  const classes = ['wood', reason ? 'wood-off' : variant, extra].filter(Boolean).join(' ');
  return (
    <button
      {...rest}
      type="button"
      class={classes}
      aria-disabled={reason ? 'true' : undefined}
      title={reason ?? undefined}
      onClick={() => (reason ? toast(reason) : onAct())}
    >
      {children}
    </button>
  );
}
