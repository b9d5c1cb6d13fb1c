// The first screen: continue the voyage in play or another kept one, start a
// new one, open a voyage file, or go online.
import { useMemo, useState } from 'preact/hooks';
import type { BackupList, VoyageEntry, VoyageFacts } from '../../engine/calls/voyages';
import type { GameState } from '../../engine/types';
import { navigate } from '../../navigation/router';
import { openFile, saveFile } from '../../platform/files';
import type { Outcome } from '../../runtime/keptVoyages';
import { useGame } from '../../runtime/GameProvider';
import { SoundToggles } from '../../sound/SoundToggles';
import { ZoomSetting } from '../../runtime/ZoomSetting';
import { LogoPlate } from './LogoPlate';
import { NewVoyageDialog, type VoyageMode } from './NewVoyageDialog';
import { TagLine } from './TagLine';
import { continueRoute, TitleMenu } from './TitleMenu';
import { DeleteVoyageDialog, GoBackDialog, OpenFileDialog, RefusedDialog } from './VoyageDialogs';
import { VoyageList } from './VoyageList';
import './title.css';

type Dialog =
  | { readonly kind: 'new'; readonly mode: VoyageMode }
  | { readonly kind: 'delete'; readonly voyage: VoyageEntry }
  | { readonly kind: 'back'; readonly list: BackupList }
  | { readonly kind: 'open'; readonly text: string; readonly facts: VoyageFacts }
  | { readonly kind: 'refused'; readonly title: string; readonly reason: string };

export function TitleScreen() {
  const { state, voyages, toast } = useGame();
  const [dialog, setDialog] = useState<Dialog | null>(null);
  // The chosen level outlives the dialog while the title screen stays open.
  const [level, setLevel] = useState('merchant');
  // Read again after every change of the game in play and every deletion.
  const [deleted, setDeleted] = useState(0);
  const listing = useMemo(() => voyages.list(), [voyages, state, deleted]);

  const close = () => setDialog(null);
  const refuse = (title: string, reason: string) => setDialog({ kind: 'refused', title, reason });
  /** Goes on with the game another voyage put in play, or shows why it was refused. */
  const playOn = (outcome: Outcome<GameState>, title: string, notice: (game: GameState) => string) => {
    if ('refused' in outcome) {
      refuse(title, outcome.refused);
      return;
    }
    close();
    toast(notice(outcome.ok));
    navigate(continueRoute(outcome.ok));
  };

  const onContinue = (voyage: VoyageEntry) => {
    if (voyage.broken !== null) return;
    if (voyage.current) navigate(continueRoute(state));
    else playOn(voyages.continueWith(voyage.slot), 'This voyage cannot be continued', () => `Welcome back to the voyage of ${voyage.house}.`);
  };
  const onOpenFile = async () => {
    const file = await openFile('.json,application/json');
    if (!file) return;
    const text = await file.text();
    const checked = voyages.check(text);
    if ('refused' in checked) refuse('This file cannot be opened', checked.refused);
    else setDialog({ kind: 'open', text, facts: checked.ok });
  };
  const onSaveFile = () => {
    const file = voyages.fileText();
    saveFile(file.name, new Blob([file.text], { type: 'application/json' }));
  };

  return (
    <main class="shaded-town title-screen">
      <div class="title-stack" inert={dialog !== null}>
        <LogoPlate />
        <div class="title-body">
          <div class="title-column">
            <TitleMenu onContinue={() => navigate(continueRoute(state))} onNewVoyage={(mode) => setDialog({ kind: 'new', mode })} onOpenFile={() => void onOpenFile()} />
            <div class="title-settings">
              <SoundToggles />
              <ZoomSetting />
            </div>
          </div>
          <VoyageList
            voyages={listing.voyages}
            max={listing.max}
            onContinue={onContinue}
            onDelete={(voyage) => setDialog({ kind: 'delete', voyage })}
            onGoBack={() => setDialog({ kind: 'back', list: voyages.backups() })}
            onSaveFile={onSaveFile}
          />
        </div>
        <TagLine />
      </div>
      {dialog?.kind === 'new' && (
        <NewVoyageDialog
          mode={dialog.mode}
          refused={listing.newRefused}
          onRefused={(reason) => refuse('No new voyage', reason)}
          level={level}
          onLevel={setLevel}
          onClose={close}
        />
      )}
      {dialog?.kind === 'delete' && (
        <DeleteVoyageDialog
          voyage={dialog.voyage}
          onCancel={close}
          onDelete={() => {
            const outcome = voyages.remove(dialog.voyage.slot);
            if ('refused' in outcome) refuse('This voyage cannot be deleted', outcome.refused);
            else close();
            setDeleted((count) => count + 1);
          }}
        />
      )}
      {dialog?.kind === 'back' && (
        <GoBackDialog
          list={dialog.list}
          onCancel={close}
          onGoBack={(backup) => playOn(voyages.goBack(backup.id), 'This day cannot be gone back to', () => `Back to ${backup.seasonDay}, ${backup.date}.`)}
        />
      )}
      {dialog?.kind === 'open' && (
        <OpenFileDialog
          facts={dialog.facts}
          onCancel={close}
          onOpen={() => playOn(voyages.open(dialog.text), 'This file cannot be opened', () => `The voyage of ${dialog.facts.house} is open, played on this device only.`)}
        />
      )}
      {dialog?.kind === 'refused' && <RefusedDialog title={dialog.title} reason={dialog.reason} onClose={close} />}
    </main>
  );
}
