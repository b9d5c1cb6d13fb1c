// A port on the chart: its dot and name, with the signs of strong demand and
// of a happening, or, while picking a destination, the hours under sail.
import { useTexts } from '../../components/useTexts';
import type { PortId, Ship } from '../../engine/types';
import type { PortSigns } from './mapModel';

interface PortMarkerProps {
  readonly sign: PortSigns;
  readonly home: boolean;
  readonly viewed: boolean;
  readonly picking: boolean;
  readonly ship: Ship;
  readonly onChoose: (port: PortId) => void;
}

export function PortMarker({ sign, home, viewed, picking, ship, onChoose }: PortMarkerProps) {
  const texts = useTexts();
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
      aria-pressed={viewed}
      onClick={() => onChoose(port.id)}
    >
      <span class="map-port-dot world-dot" aria-hidden="true" />
      <span class="map-port-label world-label" aria-hidden="true">
        <span class="world-name">{name}</span> {extra}
      </span>
    </button>
  );
}
