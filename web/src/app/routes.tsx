// Every screen by its path. Game screens sit inside the runtime and the frame.
import type { ComponentType } from 'preact';
import { VoyageSummary } from '../screens/VoyageSummary';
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

export const GAME_ROUTES: readonly ScreenRoute[] = [
  { path: '/game', title: 'Quaymark: Tidewrit', screen: VoyageSummary, framed: false },
  { path: '/game/town', title: 'Play · Quaymark: Tidewrit', screen: TownScreen, framed: true },
  { path: '/game/fleet', title: 'Play · Quaymark: Tidewrit', screen: HarbourScreen, framed: true },
  { path: '/game/fleet/ship', title: 'Play · Quaymark: Tidewrit', screen: ShipScreen, framed: true },
  { path: '/game/fleet/shipyard', title: 'Play · Quaymark: Tidewrit', screen: ShipyardScreen, framed: true },
  { path: '/game/dock', title: 'Play · Quaymark: Tidewrit', screen: DockScreen, framed: true },
];
