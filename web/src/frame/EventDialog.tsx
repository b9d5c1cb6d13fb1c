// A sea event that stops play: a storm, pirates, or a dispatch, under its
// picture when it has one. Only its choices answer it; the reducer then moves
// on to the next event.
import { useId } from 'preact/hooks';
import { Modal } from '../components/Modal';
import type { HazardKind, SeaEvent } from '../engine/types';
import { useGame } from '../runtime/GameProvider';
import { DispatchNotice } from './DispatchNotice';
import { HazardPicture } from './HazardPicture';
import { PirateEvent } from './PirateEvent';
import { StormEvent } from './StormEvent';

/** The scene the picture shows: the event's own kind, or a notice's scene. */
function sceneOf(event: SeaEvent): HazardKind | null {
  if (event.kind === 'notice') return event.scene ?? null;
  return event.kind;
}

/** `onMap`: on the map screen a picture's card stands aside, leaving the struck ship in view. */
export function EventDialog({ event, onMap }: { readonly event: SeaEvent; readonly onMap: boolean }) {
  const { state } = useGame();
  const titleId = useId();
  const ship = event.kind === 'notice' ? undefined : state.ships.find((candidate) => candidate.id === event.shipId);
  const scene = sceneOf(event);
  return (
    <Modal labelledBy={titleId} placement={onMap && scene ? 'corner' : 'centre'} class="event-dialog">
      {scene && <HazardPicture kind={scene} sunk={event.kind === 'notice' && event.sunk === true} />}
      {event.kind === 'storm' && <StormEvent event={event} ship={ship} titleId={titleId} />}
      {event.kind === 'pirates' && <PirateEvent event={event} ship={ship} titleId={titleId} />}
      {event.kind === 'notice' && <DispatchNotice event={event} titleId={titleId} />}
    </Modal>
  );
}
