// Every screen by its path. Game screens sit inside the runtime and the frame.
import type { ComponentType } from 'preact';
import { VoyageSummary } from '../screens/VoyageSummary';
import { BankScreen } from '../screens/bank/BankScreen';
import { InsurerScreen } from '../screens/insurer/InsurerScreen';
import { DecreeScreen } from '../screens/decree/DecreeScreen';
import { LedgerScreen } from '../screens/ledger/LedgerScreen';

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
  { path: '/game/bank', title: 'Play · Quaymark: Tidewrit', screen: BankScreen, framed: true },
  { path: '/game/insurer', title: 'Play · Quaymark: Tidewrit', screen: InsurerScreen, framed: true },
  { path: '/game/decree', title: 'Play · Quaymark: Tidewrit', screen: DecreeScreen, framed: true },
  { path: '/game/ledger', title: 'Play · Quaymark: Tidewrit', screen: LedgerScreen, framed: true },
];
