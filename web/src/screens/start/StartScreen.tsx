// The home-base chooser: a new voyage picks its home port on the world map
// and names its first ship. Once the house has a home, the fleet awaits.
import { useEffect, useState } from 'preact/hooks';
import { navigate } from '../../navigation/router';
import { useCatalogue } from '../../components/useCatalogue';
import type { PortId } from '../../engine/types';
import { MapViewport } from '../../map/MapViewport';
import { useGame } from '../../runtime/GameProvider';
import { HomeBasePanel } from './HomeBasePanel';
import { PortButton } from './PortButton';
import { StartTopBar } from './StartTopBar';
import './start.css';

export function StartScreen() {
  const { state, ready, dispatch, toast } = useGame();
  const catalogue = useCatalogue();
  const [chosen, setChosen] = useState<PortId | null>(null);
  // Until the player types, the field shows the first ship's own name.
  const [typed, setTyped] = useState<string | null>(null);
  const name = typed ?? state.ships[0]?.name ?? '';

  useEffect(() => {
    if (ready && state.home !== null) navigate('/game/fleet', { replace: true });
  }, [ready, state.home]);

  const settle = () => {
    const port = catalogue.ports.find((entry) => entry.id === chosen);
    if (!port) {
      toast('Click a port on the map to choose your home base.');
      return;
    }
    dispatch({ type: 'found', home: port.id, name });
    toast(`House Aurel settles in ${port.name}. Your fleet awaits.`);
  };

  return (
    <main class="start-screen">
      <StartTopBar />
      <div class="split start-body">
        <section class="table start-table" aria-label="World map">
          <p class="sign start-sign">Choose your home base</p>
          <MapViewport focusKey={chosen ?? 'none'}>
            {catalogue.ports.map((port) => (
              <PortButton key={port.id} port={port} chosen={port.id === chosen} onChoose={setChosen} />
            ))}
          </MapViewport>
        </section>
        <HomeBasePanel chosen={chosen} onChoose={setChosen} name={name} onName={setTyped} onSettle={settle} />
      </div>
    </main>
  );
}
