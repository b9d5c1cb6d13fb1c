// A sea event that stops play: a storm, pirates, or a dispatch. Only its
// choices answer it; the reducer then moves on to the next event.
import { useId } from 'preact/hooks';
import { ChoiceCard } from '../components/ChoiceCard';
import { EffectRow } from '../components/EffectRow';
import { Modal } from '../components/Modal';
import { useCatalogue } from '../components/useCatalogue';
import { useEngine } from '../engine/EngineContext';
import type { HazardKind, SeaEvent, Ship } from '../engine/types';
import { useGame } from '../runtime/GameProvider';
import { HazardPicture } from './HazardPicture';

type StormEvent = Extract<SeaEvent, { kind: 'storm' }>;
type PirateEvent = Extract<SeaEvent, { kind: 'pirates' }>;
type NoticeEvent = Extract<SeaEvent, { kind: 'notice' }>;

function useAnswer(): (choice: string) => void {
  const { dispatch } = useGame();
  return (choice) => dispatch({ type: 'event', choice });
}

/** "on the way to {port}" for a ship under way, else nothing. */
function useRoutePhrase(ship: Ship | undefined): string {
  const catalogue = useCatalogue();
  const to = ship?.voyage?.to;
  if (!to) return '';
  return `on the way to ${catalogue.ports.find((port) => port.id === to)?.name ?? to}`;
}

function useGoldText(): (amount: number) => string {
  const engine = useEngine();
  return (amount) => engine.call('formatGold', { amount });
}

function CoverNote({ ship, insured }: { readonly ship: Ship | undefined; readonly insured: string }) {
  const gold = useGoldText();
  const name = ship?.name ?? 'Your ship';
  return (
    <p class="note">{ship?.policy ? `${insured} up to ${gold(ship.policy.left)} gold.` : `${name} is not insured — a loss here is yours alone.`}</p>
  );
}

function StormBody({ event, ship, titleId }: { readonly event: StormEvent; readonly ship: Ship | undefined; readonly titleId: string }) {
  const answer = useAnswer();
  const route = useRoutePhrase(ship);
  return (
    <>
      <p class="caption">Storm warning · game paused</p>
      <h2 id={titleId}>A storm ahead of {ship?.name ?? 'your ship'}</h2>
      <p>Black cloud is building {route}. The master asks for your orders.</p>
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

function armsRow(event: PirateEvent, ship: Ship | undefined): string {
  if (event.guns > 0) return 'Powder burned by your cannon';
  return (ship?.arms.swords ?? 0) >= 1 ? 'No cannon can fire — blades only' : 'Your ship is unarmed';
}

function PirateBody({ event, ship, titleId }: { readonly event: PirateEvent; readonly ship: Ship | undefined; readonly titleId: string }) {
  const { state } = useGame();
  const answer = useAnswer();
  const gold = useGoldText();
  const route = useRoutePhrase(ship);
  const short = state.gold < event.toll;
  return (
    <>
      <p class="caption">Pirates · game paused</p>
      <h2 id={titleId}>Black sails close on {ship?.name ?? 'your ship'}</h2>
      <p>A sloop out of Ostrava has cut across your bow {route}.</p>
      <div class="choices">
        <ChoiceCard title="Pay the toll" disabled={short} onChoose={() => answer('pay')}>
          <EffectRow tone="bad" label={short ? 'Your treasury cannot cover it' : 'Treasury'} figure={`− ${gold(event.toll)}`} />
        </ChoiceCard>
        <ChoiceCard title="Fight" onChoose={() => answer('fight')}>
          <EffectRow tone="good" label="Chance to win, and take their purse" figure={`${event.win}%`} />
          <EffectRow tone="neutral" label={armsRow(event, ship)} figure={event.guns > 0 ? `− ${event.guns} kegs` : '—'} />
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

function NoticeBody({ event, titleId }: { readonly event: NoticeEvent; readonly titleId: string }) {
  const answer = useAnswer();
  return (
    <>
      <p class="caption">Dispatch · game paused</p>
      <h2 id={titleId}>{event.title}</h2>
      <p>{event.body}</p>
      <div class="actions">
        <button type="button" class="wood" onClick={() => answer('ok')}>
          So be it
        </button>
      </div>
    </>
  );
}

/** The scene the picture shows: the event's own kind, or a notice's scene. */
function sceneOf(event: SeaEvent): HazardKind | null {
  if (event.kind === 'notice') return event.scene ?? null;
  return event.kind;
}

export function EventDialog({ event, onMap }: { readonly event: SeaEvent; readonly onMap: boolean }) {
  const { state } = useGame();
  const titleId = useId();
  const ship = event.kind === 'notice' ? undefined : state.ships.find((candidate) => candidate.id === event.shipId);
  const scene = sceneOf(event);
  return (
    <Modal labelledBy={titleId} placement={onMap && scene ? 'corner' : 'centre'} class="event-dialog">
      {scene && <HazardPicture kind={scene} sunk={event.kind === 'notice' && event.sunk === true} />}
      {event.kind === 'storm' && <StormBody event={event} ship={ship} titleId={titleId} />}
      {event.kind === 'pirates' && <PirateBody event={event} ship={ship} titleId={titleId} />}
      {event.kind === 'notice' && <NoticeBody event={event} titleId={titleId} />}
    </Modal>
  );
}
