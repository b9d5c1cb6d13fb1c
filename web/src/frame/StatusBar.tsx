// The bar at the top of every framed screen: logo, chips, places, clock, speed and sound.
import { SoundToggles } from '../sound/SoundToggles';
import { FrameLogo } from './FrameLogo';
import { GameClock } from './GameClock';
import { MainNav } from './MainNav';
import { SpeedGroup } from './SpeedGroup';
import { StatusChips } from './StatusChips';

export function StatusBar({ path }: { readonly path: string }) {
  return (
    <header class="topbar status-bar">
      <FrameLogo />
      <StatusChips />
      <MainNav path={path} />
      <div class="status-end">
        <GameClock />
        <SpeedGroup />
        <SoundToggles />
      </div>
    </header>
  );
}
