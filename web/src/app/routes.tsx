// Every screen by its path. Game screens sit inside the runtime and the frame.
import type { ComponentType } from 'preact';
import { StartScreen } from '../screens/start/StartScreen';
import { TitleScreen } from '../screens/title/TitleScreen';
import { DockScreen } from '../screens/dock/DockScreen';
import { HarbourScreen } from '../screens/fleet/HarbourScreen';
import { ShipScreen } from '../screens/fleet/ShipScreen';
import { ShipyardScreen } from '../screens/fleet/ShipyardScreen';
import { TownScreen } from '../screens/town/TownScreen';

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
  { path: '/game/town', title: PLAY_TITLE, screen: TownScreen, framed: true },
  { path: '/game/fleet', title: PLAY_TITLE, screen: HarbourScreen, framed: true },
  { path: '/game/fleet/ship', title: PLAY_TITLE, screen: ShipScreen, framed: true },
  { path: '/game/fleet/shipyard', title: PLAY_TITLE, screen: ShipyardScreen, framed: true },
  { path: '/game/dock', title: PLAY_TITLE, screen: DockScreen, framed: true },
];
