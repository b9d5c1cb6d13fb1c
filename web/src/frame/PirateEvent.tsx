// Pirates close in: pay the toll (if the treasury can), fight, or lighten the ship and run.
import { ChoiceCard } from '../components/ChoiceCard';
import { EffectRow } from '../components/EffectRow';
import type { SeaEvent, Ship } from '../engine/types';
import { useGame } from '../runtime/GameProvider';
import { CoverNote } from './CoverNote';
import { useGold } from '../components/useTexts';
import { useAnswer, useRoutePhrase } from './eventAnswers';

type PirateAttack = Extract<SeaEvent, { kind: 'pirates' }>;

interface PirateEventProps {
  readonly event: PirateAttack;
  readonly ship: Ship | undefined;
  readonly titleId: string;
}

/** What the ship can fight with when its cannon cannot fire. */
function armsLabel(event: PirateAttack, ship: Ship | undefined): string {
  if (event.guns > 0) return 'Powder burned by your cannon';
  return (ship?.arms.swords ?? 0) >= 1 ? 'No cannon can fire — blades only' : 'Your ship is unarmed';
}

export function PirateEvent({ event, ship, titleId }: PirateEventProps) {
  const { state } = useGame();
  const answer = useAnswer();
  const gold = useGold();
  const route = useRoutePhrase(ship);
  const short = state.gold < event.toll;
  return (
    <>
      <p class="caption">Pirates · game paused</p>
      <h2 id={titleId}>Black sails close on {ship?.name ?? 'your ship'}</h2>
      <p>A sloop out of Ostrava has cut across your bow{route}.</p>
      <div class="choices">
        <ChoiceCard title="Pay the toll" disabled={short} onChoose={() => answer('pay')}>
          <EffectRow tone="bad" label={short ? 'Your treasury cannot cover it' : 'Treasury'} figure={`− ${gold(event.toll)}`} />
        </ChoiceCard>
        <ChoiceCard title="Fight" onChoose={() => answer('fight')}>
          <EffectRow tone="good" label="Chance to win, and take their purse" figure={`${event.win}%`} />
          <EffectRow tone="neutral" label={armsLabel(event, ship)} figure={event.guns > 0 ? `− ${event.guns} kegs` : '—'} />
          <EffectRow tone="bad" label="If you lose, cargo taken" figure={`− ${event.loss}%`} />
        </ChoiceCard>
        <ChoiceCard title="Lighten the ship and run" onChoose={() => answer('flee')}>
          <EffectRow tone="bad" label="Cargo thrown overboard" figure="− 25%" />
        </ChoiceCard>
      </div>
      <CoverNote ship={ship} insured="Insured: a toll or lost cargo is covered," />
    </>
  );
}
