// Step 2: the first ship, what she is, and her name (up to 24 characters).
// Enter in the name field settles.
import { useId } from 'preact/hooks';
import { useCatalogue } from '../../components/useCatalogue';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';

interface FleetNamingProps {
  readonly name: string;
  readonly onName: (name: string) => void;
  readonly onSettle: () => void;
}

export const SHIP_NAME_MAX = 24;

export function FleetNaming({ name, onName, onSettle }: FleetNamingProps) {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const fieldId = useId();
  const ship = state.ships[0];
  const cls = catalogue.shipClasses.find((entry) => entry.id === ship?.type) ?? catalogue.shipClasses[0];
  const gold = engine.call('formatGold', { amount: catalogue.constants.START_GOLD });
  return (
    <section>
      <p class="caption side-caption">Step 2 of 2 · your small fleet</p>
      <p class="side-text">
        One {cls?.name.toLowerCase()} with a hold of {cls?.hold} and a crew of {cls?.crew}. Her hold is empty and she carries no weapons yet:
        you start with {gold} gold to buy your first cargo.
      </p>
      <label class="ship-name-label" for={fieldId}>
        Name your ship
      </label>
      <input
        id={fieldId}
        class="ship-name"
        type="text"
        maxLength={SHIP_NAME_MAX}
        autoComplete="off"
        spellcheck={false}
        value={name}
        onInput={(event) => onName(event.currentTarget.value.slice(0, SHIP_NAME_MAX))}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            event.preventDefault();
            onSettle();
          }
        }}
      />
    </section>
  );
}
