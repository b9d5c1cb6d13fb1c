// A port on the chooser's map: a round marker on the port's point and its name
// on a wooden label beside it. The chosen port glows gold and is the map's focus.
import type { CataloguePort } from '../../engine/calls/catalogue';
import type { PortId } from '../../engine/types';

interface PortButtonProps {
  readonly port: CataloguePort;
  readonly chosen: boolean;
  readonly onChoose: (port: PortId) => void;
}

export function PortButton({ port, chosen, onChoose }: PortButtonProps) {
  const focus = chosen ? { 'data-focus-x': String(port.x), 'data-focus-y': String(port.y) } : {};
  return (
    <button
      type="button"
      class={`map-port port-pin${port.flip ? ' flip' : ''}${chosen ? ' marked chosen' : ''}`}
      style={{ left: `${port.x}%`, top: `${port.y}%` }}
      aria-label={`Choose ${port.name} as your home base`}
      aria-pressed={chosen}
      onClick={() => onChoose(port.id)}
      {...focus}
    >
      <span class="map-port-dot port-dot" aria-hidden="true" />
      <span class="map-port-label port-label" aria-hidden="true">
        {port.name}
        {chosen && <span class="port-home">HOME</span>}
      </span>
    </button>
  );
}
