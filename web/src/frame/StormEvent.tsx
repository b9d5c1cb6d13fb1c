// A storm ahead: shelter and arrive later, or ride it out and lose cargo.
import { ChoiceCard } from '../components/ChoiceCard';
import { EffectRow } from '../components/EffectRow';
import type { SeaEvent, Ship } from '../engine/types';
import { CoverNote } from './CoverNote';
import { useAnswer, useRoutePhrase } from './eventAnswers';

interface StormEventProps {
  readonly event: Extract<SeaEvent, { kind: 'storm' }>;
  readonly ship: Ship | undefined;
  readonly titleId: string;
}

export function StormEvent({ event, ship, titleId }: StormEventProps) {
  const answer = useAnswer();
  const route = useRoutePhrase(ship);
  return (
    <>
      <p class="caption">Storm warning · game paused</p>
      <h2 id={titleId}>A storm ahead of {ship?.name ?? 'your ship'}</h2>
      <p>Black cloud is building{route}. The master asks for your orders.</p>
      <div class="choices">
        <ChoiceCard title="Shelter in a cove" onChoose={() => answer('shelter')}>
          <EffectRow tone="neutral" label="Arrive later" figure={`+${event.delay} days`} />
        </ChoiceCard>
        <ChoiceCard title="Ride it out" onChoose={() => answer('ride')}>
          <EffectRow tone="bad" label="Cargo washed overboard" figure={`− ${event.loss}%`} />
        </ChoiceCard>
      </div>
      <CoverNote ship={ship} insured="Insured: cargo you lose is covered," />
    </>
  );
}
