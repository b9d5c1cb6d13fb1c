// The three chips of the status bar: treasury, the current ship's hold, favour;
// a list to a screen reader, one item each.
import { FavourChip } from './FavourChip';
import { HoldChip } from './HoldChip';
import { TreasuryChip } from './TreasuryChip';

export function StatusChips() {
  return (
    <div class="status-chips" role="list" aria-label="Your house">
      <TreasuryChip />
      <HoldChip />
      <FavourChip />
    </div>
  );
}
