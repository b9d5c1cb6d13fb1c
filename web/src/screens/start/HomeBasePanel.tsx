// The chooser's side panel: the list of ports before a choice; after it, the
// port, its trade and the first ship to name. Its foot always settles.
import { PortList } from './PortList';
import { PortProfile } from './PortProfile';
import { PortTrade } from './PortTrade';
import { FleetNaming } from './FleetNaming';
import { useCatalogue } from '../../components/useCatalogue';
import type { PortId } from '../../engine/types';

interface HomeBasePanelProps {
  readonly chosen: PortId | null;
  readonly onChoose: (port: PortId) => void;
  readonly name: string;
  readonly onName: (name: string) => void;
  readonly onSettle: () => void;
}

export function HomeBasePanel({ chosen, onChoose, name, onName, onSettle }: HomeBasePanelProps) {
  const catalogue = useCatalogue();
  const port = catalogue.ports.find((entry) => entry.id === chosen);
  return (
    <aside class="side start-side" aria-label="Home base">
      <div class="start-side-scroll">
        {port ? (
          <>
            <PortProfile port={port} />
            <PortTrade port={port} />
            <FleetNaming name={name} onName={onName} onSettle={onSettle} />
          </>
        ) : (
          <PortList onChoose={onChoose} />
        )}
      </div>
      <div class="start-foot">
        {port ? (
          <button type="button" class="wood wood-gold start-settle" onClick={onSettle}>
            Settle in {port.name}
          </button>
        ) : (
          <button type="button" class="wood wood-off start-settle" aria-disabled="true" onClick={onSettle}>
            Pick a port on the map
          </button>
        )}
      </div>
    </aside>
  );
}
