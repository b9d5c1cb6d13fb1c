// The build dialog of one building: its picture, what it does, what it costs
// against what the house holds, and the build button or the reason it waits.
import { useLayoutEffect, useRef } from 'preact/hooks';
import { useGold } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { ReasonButton } from '../../components/ReasonButton';
import { trapKeys, useReturnFocus } from '../../components/useDialogFocus';
import { useCatalogue } from '../fleet/useCatalogue';
import { buildingCount, buildingMaterials } from './buildings';

function capitalised(text: string): string {
  return text.replace(/(^|\s)(\S)/g, (_, space: string, first: string) => space + first.toUpperCase());
}

export function BuildDialog({ id, onClose }: { readonly id: string; readonly onClose: () => void }) {
  const engine = useEngine();
  const gold = useGold();
  const catalogue = useCatalogue();
  const { state, dispatch, toast } = useGame();
  const close = useRef<HTMLButtonElement>(null);
  const dialog = useRef<HTMLDivElement>(null);
  useReturnFocus(dialog);
  const closing = useRef(onClose);
  closing.current = onClose;
  const building = catalogue.buildings.find((b) => b.id === id);

  // The close button takes the focus once, when the dialog opens, and Escape
  // closes it from the moment it is drawn (before the next paint).
  useLayoutEffect(() => {
    close.current?.focus();
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') closing.current();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  if (!building) return null;
  const count = buildingCount(state, id);
  const kontor = id === 'kontor';
  const check = engine.call('buildCheck', { id });
  const caption = building.cat + (count > 0 ? (kontor ? ` · level ${count} now` : ` · ${count} built`) : '');

  const build = () => {
    dispatch({ type: 'build', id });
    toast(kontor ? `Kontor raised to level ${count + 1}.` : `${building.name} built in the Aurel Quarter.`);
    onClose();
  };

  return (
    <div
      class="veil"
      onClick={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={dialog}
        class="modal parch build-dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby="build-title"
        onKeyDown={(event) => dialog.current && trapKeys(dialog.current, event)}
      >
        <button ref={close} type="button" class="modal-close" aria-label="Close" onClick={onClose}>
          ✕
        </button>
        <img class="build-picture" src={`/assets/buildings/${id}.jpg`} alt={building.name} />
        <p class="caption">{capitalised(caption)}</p>
        <h2 id="build-title">{kontor && count > 0 ? `Kontor · level ${Math.min(3, count + 1)}` : building.name}</h2>
        <p>{building.desc}</p>
        <p class="build-effect">{building.effect}</p>
        <ul class="build-costs">
          <li class={`cost-chip ${state.gold >= building.gold ? 'ok' : 'short'}`}>
            Gold {gold(Math.floor(state.gold))} / {gold(building.gold)}
          </li>
          {buildingMaterials(building, catalogue.goods).map((m) => (
            <li key={m.id} class={`cost-chip ${m.id in check.missing ? 'short' : 'ok'}`}>
              {m.name} {state.kontor[m.id]?.qty ?? 0} / {m.units}
            </li>
          ))}
        </ul>
        <div class="actions">
          <ReasonButton reason={check.reason} onAct={build}>
            Build · {gold(building.gold)} gold
          </ReasonButton>
          <button type="button" class="wood wood-dark" onClick={onClose}>
            Close
          </button>
        </div>
        <p class="note">Materials come out of the Kontor. Buy them at any market and store them there.</p>
      </div>
    </div>
  );
}
