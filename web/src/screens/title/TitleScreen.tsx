// The first screen: continue the voyage, start a new one, or go online.
import { useState } from 'preact/hooks';
import { SoundToggles } from '../../sound/SoundToggles';
import { ZoomSetting } from '../../runtime/ZoomSetting';
import { LogoPlate } from './LogoPlate';
import { NewVoyageDialog, type VoyageMode } from './NewVoyageDialog';
import { TagLine } from './TagLine';
import { TitleMenu } from './TitleMenu';
import './title.css';

export function TitleScreen() {
  const [dialog, setDialog] = useState<VoyageMode | null>(null);
  // The chosen level outlives the dialog while the title screen stays open.
  const [level, setLevel] = useState('merchant');
  return (
    <main class="shaded-town title-screen">
      <div class="title-stack" inert={dialog !== null}>
        <LogoPlate />
        <TitleMenu onNewVoyage={setDialog} />
        <div class="title-settings">
          <SoundToggles />
          <ZoomSetting />
        </div>
        <TagLine />
      </div>
      {dialog && <NewVoyageDialog mode={dialog} level={level} onLevel={setLevel} onClose={() => setDialog(null)} />}
    </main>
  );
}
