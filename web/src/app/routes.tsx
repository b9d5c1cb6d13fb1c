// Every screen by its path. Game screens sit inside the runtime and the frame.
import type { ComponentType } from 'preact';
import { AccountScreen } from '../screens/account/AccountScreen';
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

/** The landing page's and the not-found page's title. */
export const SITE_TITLE = 'Quaymark: Tidewrit';
/** Every game screen's title. */
export const PLAY_TITLE = 'Play · Quaymark: Tidewrit';

export const GAME_ROUTES: readonly ScreenRoute[] = [
  { path: '/game', title: PLAY_TITLE, screen: TitleScreen, framed: false },
  { path: '/game/start', title: PLAY_TITLE, screen: StartScreen, framed: false },
  { path: '/game/account', title: PLAY_TITLE, screen: AccountScreen, framed: false },
];
