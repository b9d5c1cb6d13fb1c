// The frame around every game screen: status bar, guidance line and dialogs.
import type { ComponentChildren } from 'preact';

export function GameFrame({ children }: { readonly children?: ComponentChildren }) {
  return <div class="game-frame">{children}</div>;
}
