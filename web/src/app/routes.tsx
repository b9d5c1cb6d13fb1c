// Every screen by its path. Game screens sit inside the runtime and the frame.
import type { ComponentType } from 'preact';
import { VoyageSummary } from '../screens/VoyageSummary';
import { MarketScreen } from '../screens/market/MarketScreen';
import { MapScreen } from '../screens/map/MapScreen';

export interface ScreenRoute {
  readonly path: string;
  /** The page title while the screen is shown. */
  readonly title: string;
  readonly screen: ComponentType;
  /** Drawn inside the game frame (status bar, guidance, dialogs). */
  readonly framed: boolean;
}

export const GAME_ROUTES: readonly ScreenRoute[] = [
  { path: '/game', title: 'Quaymark: Tidewrit', screen: VoyageSummary, framed: false },
  { path: '/game/market', title: 'Play · Quaymark: Tidewrit', screen: MarketScreen, framed: true },
  { path: '/game/map', title: 'Play · Quaymark: Tidewrit', screen: MapScreen, framed: true },
];
