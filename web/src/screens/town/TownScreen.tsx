// The port in view as a painted town with its places. At home it is also the
// player's quarter: the build menu, the Kontor and the needs of the ranks;
// elsewhere a side panel tells of the city.
import { useRef, useState } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import { portName, useCatalogue } from '../fleet/useCatalogue';
import { useFillWindow } from '../fleet/useFillWindow';
import { BuildDialog } from './BuildDialog';
import { BuildMenu } from './BuildMenu';
import { CityPanel } from './CityPanel';
import { KontorCard } from './KontorCard';
import { NeedsStrip } from './NeedsStrip';
import { TownView } from './TownView';
import { usePlaces } from './usePlaces';
import './town.css';
import { Guard } from '../../components/Guard';

export function TownScreen() {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const [category, setCategory] = useState('all');
  const [building, setBuilding] = useState<string | null>(null);
  const root = useRef<HTMLElement>(null);
  useFillWindow(root);
  const port = state.view;
  const home = engine.call('homePort', {});
  const atHome = port === home;
  const places = usePlaces(port);
  const name = portName(catalogue, port);

  return (
    <main ref={root} class={`town ${atHome ? 'town-home' : 'town-away'}`}>
      {atHome ? (
        <BuildMenu category={category} onCategory={setCategory} onOpen={setBuilding} />
      ) : (
        <Guard>
          <CityPanel port={port} home={home} places={places} />
        </Guard>
      )}
      <div class="town-main">
        <div class="town-stack">
          <TownView port={port} atHome={atHome} places={places} label={atHome ? `${name} · Aurel Quarter` : name} />
          {atHome && (
            <Guard>
              <KontorCard />
            </Guard>
          )}
        </div>
        {atHome && (
          <Guard>
            <NeedsStrip />
          </Guard>
        )}
      </div>
      {atHome && building && <BuildDialog id={building} onClose={() => setBuilding(null)} />}
    </main>
  );
}
