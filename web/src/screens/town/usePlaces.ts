// The places of a town: where each stands on the town picture, what it is,
// the note that tells how things stand there today, and where it leads.
import { useGold } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import type { PortId } from '../../engine/types';
import { useGame } from '../../runtime/GameProvider';
import { counted, percent, useCatalogue } from '../fleet/useCatalogue';

export interface Place {
  readonly id: string;
  /** Percent of the town picture's width and height. */
  readonly x: number;
  readonly y: number;
  readonly icon: string;
  readonly name: string;
  readonly note: string;
  readonly href: string;
}

export function usePlaces(port: PortId): readonly Place[] {
  const engine = useEngine();
  const catalogue = useCatalogue();
  const { state } = useGame();
  const gold = useGold();

  const armourer = catalogue.armourers[port];
  const shipsHere = state.ships.filter((ship) => ship.port === port && engine.call('shipAvailable', { shipId: ship.id }));
  const offer = engine.call('insurerOffer', { port }).text;
  const claims = state.claims.length;
  const lotPrice = gold(engine.call('dockLotPrice', { port }));
  const storage = engine.call('storageAt', { port });
  const docked = engine.call('dockCapacity', { port }) > 0;
  const factor = catalogue.shipyards[port]?.factor ?? 1;

  const places: (Place | null)[] = [
    {
      id: 'market',
      x: 51,
      y: 43,
      icon: '⚖',
      name: 'Market',
      note: `Buy and sell goods · tariff ${percent(engine.call('tariffRate', { port }))}`,
      href: '/game/market',
    },
    armourer
      ? {
          id: 'armourer',
          x: 31,
          y: 30,
          icon: '⚔',
          name: 'Armourer',
          note: `${armourer.name} · ${catalogue.arms
            .filter((item) => item.id in armourer.sells)
            .map((item) => item.name.toLowerCase())
            .join(', ')}`,
          href: '/game/fleet/ship#armoury',
        }
      : null,
    {
      id: 'harbour',
      x: 57,
      y: 82,
      icon: '⚓',
      name: 'Harbour',
      note: shipsHere.length > 0 ? `${shipsHere.map((ship) => ship.name).join(', ')} at the quay` : 'None of your ships are here',
      href: '/game/fleet',
    },
    {
      id: 'townhall',
      x: 50,
      y: 17,
      icon: '✉',
      name: 'Town Hall',
      note: state.decree ? 'An imperial decree is waiting' : 'Imperial decrees are read here',
      href: '/game/decree',
    },
    {
      id: 'insurer',
      x: 37,
      y: 52,
      icon: '✚',
      name: 'Insurer',
      note: claims > 0 ? `${counted(claims, 'claim', 'claims')} to collect · ${offer}` : `Ship insurance · ${offer}`,
      href: '/game/insurer',
    },
    {
      id: 'bank',
      x: 68,
      y: 30,
      icon: '⛃',
      name: 'Bank',
      note:
        `Loans at ${percent(engine.call('bankTerms', { port }).rate)} every 30 days` +
        (state.loans.length > 0 ? ` · you owe ${gold(engine.call('totalOwed', {}))} gold` : ''),
      href: '/game/bank',
    },
    {
      id: 'dock',
      x: 76,
      y: 76,
      icon: '▦',
      name: 'Dock Storage',
      note:
        docked && storage
          ? `${storage.used} / ${storage.cap} units used · more at ${lotPrice} gold a lot`
          : `You have none here · ${lotPrice} gold a lot`,
      href: '/game/dock',
    },
    {
      id: 'yard',
      x: 40,
      y: 78,
      icon: '⚒',
      name: 'Shipyard',
      note: `Ships at ${percent(factor)} of the list price`,
      href: '/game/fleet/shipyard',
    },
    {
      id: 'ledger',
      x: 63,
      y: 44,
      icon: '✎',
      name: 'Counting House',
      note: 'The ledger of the great houses',
      href: '/game/ledger',
    },
  ];
  return places.filter((place): place is Place => place !== null);
}
