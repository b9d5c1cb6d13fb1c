// The three chips of the status bar: treasury, the current ship's hold, favour.
import { FavourChip } from './FavourChip';
import { HoldChip } from './HoldChip';
import { TreasuryChip } from './TreasuryChip';

export function StatusChips() {
  return (
    <div class="status-chips">
      <TreasuryChip />
      <HoldChip />
      <FavourChip />
    </div>
  );
}
