// The landing page's fixed texts. Its figures repeat the world catalogue's
// values; a browser test holds them equal to the engine's catalogue.

export const APP_VERSION = '0.1.0';

export const FACTS = [
  { figure: '16', caption: 'port cities' },
  { figure: '12', caption: 'trade goods' },
  { figure: '4', caption: 'ship classes' },
  { figure: '20', caption: 'year campaign' },
] as const;

export interface Feature {
  readonly picture: string;
  readonly alt: string;
  readonly kicker: string;
  readonly heading: string;
  readonly text: string;
  readonly points: readonly [string, string, string];
}

export const FEATURES: readonly Feature[] = [
  {
    picture: '/assets/market.jpg',
    alt: 'A crowded medieval market square with stalls of cloth and spice',
    kicker: 'The bazaar',
    heading: 'Buy low, sell high',
    text: 'Every city wants something and has too much of something else. Prices move every few hours with festivals, quarantines and shortages, and selling in bulk pushes the price down, so timing matters as much as the route.',
    points: [
      '12 goods, from salt and grain to silk and porcelain',
      'Tariffs, demand and a 7-day price trend for every city',
      'Store goods at home or in rented docks until the price is right',
    ],
  },
  {
    picture: '/assets/world.jpg',
    alt: 'A hand-drawn sea chart of the known world with ports and sea lanes',
    kicker: 'The known world',
    heading: 'Chart your own trade routes',
    text: 'Send each ship where you choose and watch it cross the map. Longer lanes pay better and carry more risk: storms, pirates, deck fires and reefs can all cost you a cargo, or the ship.',
    points: [
      '16 port cities across the inner sea',
      'Shelter, fight, pay the toll or run — the call is yours',
      'Insure a hull, arm it with cannon, or set it on an automatic route',
    ],
  },
  {
    picture: '/assets/harbour.jpg',
    alt: 'A busy harbour with merchant ships moored at wooden quays',
    kicker: 'Your house',
    heading: 'Build a quarter and a fleet',
    text: 'Profit becomes a kontor, shops, a windmill, a chapel and homes. Keep your people supplied and they rise from peasants to burghers to patricians, paying more tax and unlocking bigger ships.',
    points: [
      'Raise buildings with timber, stone and bricks you ship in yourself',
      'Borrow from the bank when a deal is too good to miss',
      'Grow from a single cog to a fleet led by a Great Carrack',
    ],
  },
  {
    picture: '/assets/town.jpg',
    alt: 'A walled medieval town seen from above, with tiled roofs and a harbour',
    kicker: 'The Jade Throne',
    heading: 'Answer the emperor',
    text: 'Imperial decrees arrive by courier and will not wait. Each one offers a choice between gold and favour, and the throne remembers which you picked. Run out of favour and the voyage is over.',
    points: [
      'A new decree every 20 to 40 days',
      'Deliver contracts to win favour back',
      'Three rival houses compete with you on the ledger',
    ],
  },
];

/** The goods in catalogue order: id, name and kind. */
export const GOODS = [
  ['silk', 'Silk', 'Luxury · cloth'],
  ['iron', 'Iron', 'Staple · metal'],
  ['salt', 'Salt', 'Staple · preserve'],
  ['spice', 'Spice', 'Luxury · food'],
  ['dyes', 'Dyes', 'Luxury · craft'],
  ['wine', 'Wine', 'Staple · drink'],
  ['glass', 'Glass', 'Luxury · craft'],
  ['porcelain', 'Porcelain', 'Luxury · fragile'],
  ['grain', 'Grain', 'Staple · food'],
  ['timber', 'Timber', 'Material · building'],
  ['stone', 'Stone', 'Material · building'],
  ['bricks', 'Bricks', 'Material · building'],
] as const;

export interface ShipCard {
  readonly id: string;
  readonly name: string;
  readonly alt: string;
  readonly hold: string;
  readonly speed: string;
  readonly gunPorts: string;
  readonly unlock: string;
}

/** The ship classes in catalogue order. */
export const SHIPS: readonly ShipCard[] = [
  { id: 'cog', name: 'Cog', alt: 'A cog under sail', hold: '500', speed: '×1', gunPorts: '4', unlock: 'Always available' },
  { id: 'hulk', name: 'Hulk', alt: 'A hulk under sail', hold: '900', speed: '×0.85', gunPorts: '6', unlock: 'Kontor level 2' },
  { id: 'caravel', name: 'Caravel', alt: 'A caravel under sail', hold: '400', speed: '×1.4', gunPorts: '8', unlock: '300 Burghers' },
  {
    id: 'carrack',
    name: 'Great Carrack',
    alt: 'A great carrack under sail',
    hold: '1600',
    speed: '×0.9',
    gunPorts: '16',
    unlock: 'Patricians and Favour 70',
  },
];

export const STEPS = [
  { numeral: 'I', heading: 'Choose a home port', text: 'Found your house in one of the cities. You start with a single cog and 2,500 gold.' },
  {
    numeral: 'II',
    heading: 'Trade your way up',
    text: 'Read the market, load the hold and sail. A day lasts two minutes; pause or speed up whenever you like.',
  },
  {
    numeral: 'III',
    heading: 'Become the first house',
    text: 'Win with wealth, a patrician district, the favour of the throne and first place on the ledger before year 20 ends.',
  },
] as const;

export const PLATFORMS = [
  { name: 'macOS', detail: 'Apple silicon · .dmg' },
  { name: 'Windows', detail: 'Windows 10 or later · .exe' },
] as const;
