// A progress bar: brass fill on dark wood, or the risk colour when nearly full.
interface ProgressBarProps {
  /** 0 to 100; values outside are held to that range. */
  readonly percent: number;
  readonly label: string;
  readonly risk?: boolean;
  readonly thin?: boolean;
}

export function ProgressBar({ percent, label, risk = false, thin = false }: ProgressBarProps) {
  const value = Math.max(0, Math.min(100, Number.isFinite(percent) ? percent : 0));
  return (
    <div
      class={`bar${thin ? ' thin' : ''}${risk ? ' risk' : ''}`}
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={Math.round(value)}
    >
      <span style={{ width: `${value}%` }} />
    </div>
  );
}
