// A dispatch from the sea: its title and text, and "So be it".
import type { SeaEvent } from '../engine/types';
import { useAnswer } from './eventAnswers';

interface DispatchNoticeProps {
  readonly event: Extract<SeaEvent, { kind: 'notice' }>;
  readonly titleId: string;
}

export function DispatchNotice({ event, titleId }: DispatchNoticeProps) {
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
