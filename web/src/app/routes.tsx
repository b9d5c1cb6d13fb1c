// Every screen by its path. Game screens sit inside the runtime and the frame.
import type { ComponentType } from 'preact';
import { MapScreen } from '../screens/map/MapScreen';
import { MarketScreen } from '../screens/market/MarketScreen';
import { AccountScreen } from '../screens/account/AccountScreen';
import { StartScreen } from '../screens/start/StartScreen';
import { TitleScreen } from '../screens/title/TitleScreen';
import { BankScreen } from '../screens/bank/BankScreen';
import { InsurerScreen } from '../screens/insurer/InsurerScreen';
import { DecreeScreen } from '../screens/decree/DecreeScreen';
import { LedgerScreen } from '../screens/ledger/LedgerScreen';
import { DockScreen } from '../screens/dock/DockScreen';
import { HarbourScreen } from '../screens/fleet/HarbourScreen';
import { ShipScreen } from '../screens/fleet/ShipScreen';
import { ShipyardScreen } from '../screens/fleet/ShipyardScreen';
import { TownScreen } from '../screens/town/TownScreen';
import { ChronicleScreen } from '../screens/chronicle/ChronicleScreen';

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
  { path: '/game/bank', title: PLAY_TITLE, screen: BankScreen, framed: true },
  { path: '/game/insurer', title: PLAY_TITLE, screen: InsurerScreen, framed: true },
  { path: '/game/decree', title: PLAY_TITLE, screen: DecreeScreen, framed: true },
  { path: '/game/ledger', title: PLAY_TITLE, screen: LedgerScreen, framed: true },
  { path: '/game/map', title: PLAY_TITLE, screen: MapScreen, framed: true },
  { path: '/game/market', title: PLAY_TITLE, screen: MarketScreen, framed: true },
  { path: '/game/town', title: PLAY_TITLE, screen: TownScreen, framed: true },
  { path: '/game/fleet', title: PLAY_TITLE, screen: HarbourScreen, framed: true },
  { path: '/game/fleet/ship', title: PLAY_TITLE, screen: ShipScreen, framed: true },
  { path: '/game/fleet/shipyard', title: PLAY_TITLE, screen: ShipyardScreen, framed: true },
  { path: '/game/dock', title: PLAY_TITLE, screen: DockScreen, framed: true },
  { path: '/game/account', title: PLAY_TITLE, screen: AccountScreen, framed: false },
  // A page of its own, without the frame, so the end dialog does not cover it.
  { path: '/game/chronicle', title: PLAY_TITLE, screen: ChronicleScreen, framed: false },
];
