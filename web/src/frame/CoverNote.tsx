// Under a storm or a pirate attack: what the ship's insurance still covers, or that it has none.
import type { Ship } from '../engine/types';
import { useGold } from '../components/useTexts';

/** `insured` is the opening of the insured note, up to its comma. */
export function CoverNote({ ship, insured }: { readonly ship: Ship | undefined; readonly insured: string }) {
  const gold = useGold();
  const name = ship?.name ?? 'Your ship';
  return (
    <p class="note">{ship?.policy ? `${insured} up to ${gold(ship.policy.left)} gold.` : `${name} is not insured — a loss here is yours alone.`}</p>
  );
}
