// A port on the chart: its dot and name, with the signs of strong demand and
// of a happening, or, while picking a destination, the hours under sail.
import { useId } from 'preact/hooks';
import { useTexts } from '../../components/useTexts';
import type { PortId, Ship } from '../../engine/types';
import { riskParts, type PortSigns } from './mapModel';

interface PortMarkerProps {
  readonly sign: PortSigns;
  readonly home: boolean;
  readonly viewed: boolean;
  readonly picking: boolean;
  readonly ship: Ship;
  /** The player's ships on the chart (lent ones sail elsewhere). */
  readonly fleet: readonly Ship[];
  readonly onChoose: (port: PortId) => void;
}

/**
 * What a listener hears after the port's button: home, the player's ships in
 * port or bound there, and the danger of the current ship's passage.
 */
export function portState(sign: PortSigns, home: boolean, fleet: readonly Ship[], from: PortId, picking: boolean): string {
  const { port, quote } = sign;
  const parts: string[] = [];
  if (home) parts.push('Your home port');
  const docked = fleet.filter((s) => s.voyage === null && s.port === port.id).map((s) => s.name);
  const bound = fleet.filter((s) => s.voyage?.to === port.id).map((s) => s.name);
  if (docked.length > 0) parts.push(`In port: ${docked.join(', ')}`);
  if (bound.length > 0) parts.push(`Bound here: ${bound.join(', ')}`);
  if (quote.blocked !== null) {
    if (picking) parts.push(quote.blocked);
  } else if (port.id !== from && quote.storm + quote.pirates + quote.seize > 0) parts.push(`Danger on the way: ${riskParts(quote)}`);
  if (sign.activity.id !== 'quiet') parts.push(`${sign.activity.name}: ${sign.summary}`);
  return parts.join('. ');
}

export function PortMarker({ sign, home, viewed, picking, ship, fleet, onChoose }: PortMarkerProps) {
  const texts = useTexts();
  const stateId = useId();
  const heard = portState(sign, home, fleet, ship.port, picking);
  const { port, quote, demand, activity } = sign;
  const own = port.id === ship.port;
  const blocked = quote.blocked !== null;
  const name = `${home ? '⌂ ' : ''}${port.name}`;

  let label: string;
  let extra = null;
  let state = '';
  if (!picking) {
    // The badges' words follow the name in the order they are shown, so the spoken name holds what is seen.
    label = [`Enter the town of ${port.name}`, demand?.good.name, activity.id !== 'quiet' ? activity.name : undefined]
      .filter(Boolean)
      .join(' · ');
    extra = (
      <>
        {/* Spaces between the badges, so that their words read apart (the flex row drops them). */}
        {demand && (
          <span class={demand.mult >= 1.5 ? 'world-badge strong' : 'world-badge'}>
            {/* Strong demand doubles its mark, as on the market board. */}
            {demand.good.name.toUpperCase()} {demand.mult >= 1.5 ? '▲▲' : '▲'}
          </span>
        )}
        {' '}
        {activity.id !== 'quiet' && (
          <span class="world-badge activity" title={`${activity.name}: ${sign.summary}`}>
            {activity.icon} {activity.name}
          </span>
        )}
      </>
    );
  } else if (own) {
    label = `${port.name}: ${ship.name} is docked here`;
    state = 'dim';
  } else {
    label = `Sail to ${port.name}, ${texts.hours(quote.days)}`;
    state = blocked ? 'dim' : 'pulse';
    const risky = quote.storm + quote.pirates + quote.seize > 0;
    extra = blocked ? (
      <span class="world-badge closed">CLOSED</span>
    ) : (
      <span class={risky ? 'world-badge risky' : 'world-badge safe'}>
        {24 * quote.days} H{risky ? ' ⚠' : ''}
      </span>
    );
  }

  return (
    <button
      type="button"
      class={`map-port world-port${port.flip ? ' flip' : ''}${viewed ? ' marked viewed' : ''}${state ? ` ${state}` : ''}`}
      style={{ left: `${port.x}%`, top: `${port.y}%` }}
      aria-label={label}
      aria-describedby={heard ? stateId : undefined}
      aria-pressed={viewed}
      onClick={() => onChoose(port.id)}
    >
      <span class="map-port-dot world-dot" aria-hidden="true" />
      <span class="map-port-label world-label" aria-hidden="true">
        <span class="world-name">{name}</span> {extra}
      </span>
      {heard && (
        <span id={stateId} class="sr-only">
          {heard}
        </span>
      )}
    </button>
  );
}
