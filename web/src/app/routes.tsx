// Every screen by its path. Game screens sit inside the runtime and the frame.
import type { ComponentType } from 'preact';
import { StartScreen } from '../screens/start/StartScreen';
import { TitleScreen } from '../screens/title/TitleScreen';

export interface ScreenRoute {
  readonly path: string;
  /** The page title while the screen is shown. */
  readonly title: string;
  readonly screen: ComponentType;
  /** Drawn inside the game frame (status bar, guidance, dialogs). */
  readonly framed: boolean;
}

export const GAME_ROUTES: readonly ScreenRoute[] = [
  { path: '/game', title: 'Play · Quaymark: Tidewrit', screen: TitleScreen, framed: false },
  { path: '/game/start', title: 'Play · Quaymark: Tidewrit', screen: StartScreen, framed: false },
];
