// A wooden button whose action may be barred by a reason from the engine.
// While barred it looks unavailable but stays clickable: a click shows the
// reason as a notice and dispatches nothing.
import type { ComponentChildren } from 'preact';
import { useGame } from '../../runtime/GameProvider';

interface ReasonButtonProps {
  /** Why the action cannot be taken now, or null when it can. */
  readonly reason: string | null;
  readonly onAct: () => void;
  /** What the button says while it can act. */
  readonly children: ComponentChildren;
  /** What it says while barred; the reason itself unless given. */
  readonly barredLabel?: ComponentChildren;
  readonly variant?: 'wood' | 'wood-gold' | 'wood-dark';
  readonly class?: string;
  readonly title?: string;
  readonly 'aria-label'?: string;
}

export function ReasonButton({ reason, onAct, children, barredLabel, variant = 'wood', title, ...rest }: ReasonButtonProps) {
  const { toast } = useGame();
  const barred = reason !== null;
  const classes = ['wood', variant === 'wood' ? '' : variant, barred ? 'wood-off' : '', rest.class ?? '']
    .filter(Boolean)
    .join(' ');
  return (
    <button
      type="button"
      class={classes}
      aria-disabled={barred ? 'true' : undefined}
      title={barred ? reason : title}
      aria-label={rest['aria-label']}
      onClick={() => (barred ? toast(reason) : onAct())}
    >
      {barred ? (barredLabel ?? reason) : children}
    </button>
  );
}
