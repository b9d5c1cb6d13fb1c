// The known world: ports with their signs, the current ship's open lanes,
// every ship at its place, and the side panel of the port in view. From here
// the player enters towns and sends the current ship to sea.
import { useMemo, useState } from 'preact/hooks';
import { navigate } from '../../navigation/router';
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useTexts } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import { MapViewport } from '../../map/MapViewport';
import { useGame, useHour } from '../../runtime/GameProvider';
import type { GoodId, PortId } from '../../engine/types';
import { DispatchesTicker } from './DispatchesTicker';
import { LanesLayer } from './LanesLayer';
import { MapLegend } from './MapLegend';
import { PortMarker } from './PortMarker';
import { PortPanel } from './PortPanel';
import { PriceMapControl } from './PriceMapControl';
import { PriceMapLayer } from './PriceMapLayer';
import { ShipsLayer } from './ShipsLayer';
import { VoyageBar } from './VoyageBar';
import { portSigns } from './mapModel';
import { priceMapModel } from './priceMapModel';
import './priceMap.css';
import './mapScreen.css';
import { Guard } from '../../components/Guard';

export function MapScreen() {
  const engine = useEngine();
  const catalogue = useCatalogueIndex();
  const texts = useTexts();
  const hour = useHour();
  const { state: game, ready, dispatch, toast, picking: pickingFlag, setPicking } = useGame();

  const ship = useMemo(() => engine.call('currentShip', {}), [engine, game]);
  const available = useMemo(() => engine.call('shipAvailable', { shipId: ship.id }), [engine, ship]);
  // The flag may outlive the ship's stay in port; it only counts while she can sail.
  const picking = pickingFlag && available;
  const signs = useMemo(() => portSigns(engine, catalogue, ship), [engine, catalogue, game, ship]);
  const home = useMemo(() => engine.call('homePort', {}), [engine, game]);
  // A ship lent to the Admiral sails with his fleet, off the map.
  const fleet = useMemo(() => game.ships.filter((s) => !engine.call('shipLent', { shipId: s.id })), [engine, game]);
  const running = game.speed > 0 && game.status === 'playing' && game.events.length === 0;
  const todayScenes = game.scenes.filter((s) => s.day === game.day);
  const latestScene = todayScenes[todayScenes.length - 1];
  const shipPortName = catalogue.port(ship.port).name;
  const [priceGood, setPriceGood] = useState<GoodId | null>(null);
  const prices = useMemo(
    () => (priceGood === null ? null : priceMapModel(engine, catalogue, priceGood)),
    [engine, catalogue, game, priceGood],
  );

  const choosePort = (port: PortId) => {
    if (!picking) {
      dispatch({ type: 'view', port });
      navigate('/game/town');
      return;
    }
    const target = signs.find((s) => s.port.id === port);
    if (!target) return;
    if (port === ship.port) {
      toast(`${ship.name} is already docked at ${target.port.name}.`);
      return;
    }
    if (target.quote.blocked !== null) {
      toast(target.quote.blocked);
      return;
    }
    const paused = game.speed === 0;
    dispatch({ type: 'view', port });
    dispatch({ type: 'sail', shipId: ship.id, to: port });
    if (paused) dispatch({ type: 'speed', speed: game.resume });
    setPicking(false);
    toast(`${ship.name} sets sail for ${target.port.name} — ${texts.hours(target.quote.days)}.`);
  };

  return (
    <main class="world-screen split" aria-label="Map">
      <div class="table world-table">
        <div class="world-top">
          <div class="sign world-sign">{picking ? 'Choose a destination' : 'The Known World'}</div>
          <MapLegend />
          <PriceMapControl good={priceGood} model={prices} onGood={setPriceGood} />
        </div>
        {picking && <VoyageBar shipName={ship.name} portName={shipPortName} onCancel={() => setPicking(false)} />}
        <div class="world-viewport">
          <MapViewport focusKey={`${ready}:${ship.id}:${latestScene?.id ?? 0}`}>
            <LanesLayer ship={ship} available={available} signs={signs} view={game.view} running={running} />
            {signs.map((sign) => (
              <PortMarker
                key={sign.port.id}
                sign={sign}
                home={sign.port.id === home}
                viewed={sign.port.id === game.view}
                picking={picking}
                ship={ship}
                fleet={fleet}
                onChoose={choosePort}
              />
            ))}
            {prices && priceGood !== null && <PriceMapLayer model={prices} goodName={catalogue.good(priceGood).name} />}
            {ready && (
              <ShipsLayer hour={hour} running={running} currentId={ship.id} todayScenes={todayScenes} fleet={fleet} />
            )}
          </MapViewport>
        </div>
        <Guard>
          <DispatchesTicker />
        </Guard>
      </div>
      <Guard>
        <PortPanel
          ship={ship}
          available={available}
          picking={picking}
          hour={hour}
          signs={signs}
          home={home}
          onPicking={setPicking}
        />
      </Guard>
    </main>
  );
}
