// The ship's name as a field: the name is cleaned when the field is left and
// a changed name is given to the ship.
import { useState } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';
import type { Ship } from '../../engine/types';
import { useGame } from '../../runtime/GameProvider';

export const NAME_LENGTH = 24;

export function ShipNameField({ ship }: { readonly ship: Ship }) {
  const engine = useEngine();
  const { dispatch, toast } = useGame();
  const [text, setText] = useState(ship.name);

  const commit = () => {
    const name = engine.call('cleanName', { text });
    if (name === '') {
      setText(ship.name);
      return;
    }
    setText(name);
    if (name === ship.name) return;
    dispatch({ type: 'rename', shipId: ship.id, name });
    toast(`She sails as ${name} from now on.`);
  };

  return (
    <label class="ship-name">
      <input
        type="text"
        value={text}
        maxLength={NAME_LENGTH}
        aria-label="Ship name"
        spellcheck={false}
        onInput={(event) => setText(event.currentTarget.value)}
        onBlur={commit}
        onKeyDown={(event) => {
          if (event.key === 'Enter') event.currentTarget.blur();
          if (event.key === 'Escape') {
            event.preventDefault();
            setText(ship.name);
          }
        }}
      />
      <span class="ship-name-hint" aria-hidden="true">
        ✎ rename
      </span>
    </label>
  );
}
