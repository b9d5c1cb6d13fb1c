// What the voyage on this device means for the shared ledger.
import type { VoyageNote as Note } from '../../engine/calls/online';

export function VoyageNote({ note }: { readonly note: Note }) {
  const rule = ` Every multiplayer house trades under the same rule: high demand pays at least ${note.margin} over cost.`;
  if (note.online)
    return (
      <p class="account-voyage">
        Your multiplayer voyage: <b>{note.date}</b> · <b>{note.wealth}</b> wealth. It is entered on the ledger of all players.
        {rule}
      </p>
    );
  return (
    <p class="account-voyage">
      The voyage on this device is a single-player one ({note.level}
      {note.relaxed ? ', relaxed' : ''}), so it is not on the ledger of all players.{rule}
    </p>
  );
}
