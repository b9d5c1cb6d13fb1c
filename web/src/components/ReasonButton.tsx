// A wooden button whose action may be barred by a reason from the engine.
// While barred it looks unavailable but stays clickable: a click shows the
// reason as a notice and dispatches nothing.
import type { ComponentChildren } from 'preact';
import { useGame } from '../runtime/GameProvider';

interface ReasonButtonProps {
  /** Why the action cannot be taken now, or null when it can. */
  readonly reason: string | null;
  readonly onAct: () => void;
  /** What the button says while it can act. */
  readonly children: ComponentChildren;
  /** What it says while barred: the reason itself unless given. */
  readonly barredLabel?: ComponentChildren;
  /** Keeps saying its label while barred (the desks show the reason beside it). */
  readonly keepLabel?: boolean;
  /** The wooden variant while it can act. */
  readonly variant?: 'wood' | 'wood-gold' | 'wood-dark' | 'wood-red';
  /** Drops the variant's colour while barred rather than greying it. */
  readonly plainWhenBarred?: boolean;
  readonly class?: string;
  readonly title?: string;
  readonly 'aria-label'?: string;
}

export function ReasonButton({
  reason,
  onAct,
  children,
  barredLabel,
  keepLabel = false,
  variant = 'wood',
  plainWhenBarred = false,
  title,
  ...rest
}: ReasonButtonProps) {
  const { toast } = useGame();
  const barred = reason !== null;
  const colour = variant === 'wood' || (barred && plainWhenBarred) ? '' : variant;
  const classes = ['wood', colour, barred ? 'wood-off' : '', rest.class ?? ''].filter(Boolean).join(' ');
  return (
    <button
      type="button"
      class={classes}
      aria-disabled={barred ? 'true' : undefined}
      title={barred ? reason : title}
      aria-label={rest['aria-label']}
      onClick={() => (barred ? toast(reason) : onAct())}
    >
      {barred && !keepLabel ? (barredLabel ?? reason) : children}
    </button>
  );
}
