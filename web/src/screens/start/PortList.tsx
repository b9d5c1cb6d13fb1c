// Before a choice: every port with its region, tariff and danger.
import { useCatalogue } from '../../components/useCatalogue';
import type { PortId } from '../../engine/types';

export function PortList({ onChoose }: { readonly onChoose: (port: PortId) => void }) {
  const catalogue = useCatalogue();
  return (
    <section>
      <p class="caption side-caption">Step 1 of 2</p>
      <h2>Where is your home base?</h2>
      <p class="side-text">Click a port on the map. Each has its own tariff, prices and dangers — and only some sell arms.</p>
      <div class="port-list">
        {catalogue.ports.map((port) => (
          <button key={port.id} type="button" class="bitem" onClick={() => onChoose(port.id)}>
            <span class="bitem-text">
              <b>{port.name}</b>
              <small>
                {port.region} · tariff {Math.round(100 * port.tariff)}% · {port.riskLabel}
              </small>
            </span>
          </button>
        ))}
      </div>
    </section>
  );
}
