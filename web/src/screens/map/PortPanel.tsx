// The side panel: the fleet, and the port in view with its tariff, passage,
// happening, prices and what the current ship's hold would earn there.
import { useMemo } from 'preact/hooks';
import { navigate } from '../../navigation/router';
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useTexts } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import { useGame } from '../../runtime/GameProvider';
import type { PortId, Ship } from '../../engine/types';
import { CityActivityCard } from './CityActivityCard';
import { PriceList } from './PriceList';
import { YourShips } from './YourShips';
import { holdProfit, largestRisk, riskParts, type PortSigns } from './mapModel';

interface PortPanelProps {
  readonly ship: Ship;
  readonly available: boolean;
  readonly picking: boolean;
  readonly hour: number;
  readonly signs: readonly PortSigns[];
  readonly home: PortId;
  readonly onPicking: (on: boolean) => void;
}

export function PortPanel({ ship, available, picking, hour, signs, home, onPicking }: PortPanelProps) {
  const engine = useEngine();
  const catalogue = useCatalogueIndex();
  const texts = useTexts();
  const { state: game, toast } = useGame();
  const view = game.view;
  const port = catalogue.port(view);
  const sign = signs.find((s) => s.port.id === view) ?? signs[0]!;
  const { quote } = sign;
  const dockedHere = available && ship.port === view;

  const figures = useMemo(() => {
    const tariff = engine.call('tariffRate', { port: view });
    const trade = engine.call('tradeHighlights', { port: view });
    return { tariff, wants: trade.dear, cheap: trade.cheap, profit: holdProfit(engine, ship, view, tariff) };
  }, [engine, game, view, ship]);

  const armourer = catalogue.armourers[view];
  const arms = armourer
    ? Object.keys(armourer.sells)
        .map((id) => (catalogue.arms.find((a) => a.id === id)?.name ?? id).toLowerCase())
        .join(', ')
    : null;
  const travel = dockedHere ? 'Docked here' : available ? `${texts.hours(quote.days)} for ${ship.name}` : `${ship.name} is away`;
  const tariffText = `${Math.round(100 * figures.tariff)}%`;
  const contraband = (ship.cargo['silk']?.qty ?? 0) > 0 && ship.contraband > 0;
  const blocked = quote.blocked ?? `${ship.name} is away`;

  return (
    <aside class="side world-side" aria-label="Selected port">
      <YourShips hour={hour} currentId={ship.id} />

      <section class="world-port-head">
        <p class="caption world-region">{port.region}</p>
        <h2 class="world-port-name">{port.name}</h2>
        <p class="world-ruler">{port.ruler}</p>
        <div class="world-pills">
          <span class="pill">Tariff {tariffText}</span>
          {view === home && <span class="pill">⌂ Home base</span>}
          {arms !== null && <span class="pill">⚔ Sells {arms}</span>}
          <span class="pill">{travel}</span>
          {available && !dockedHere && (
            <span class={largestRisk(quote) >= 0.15 ? 'pill world-risk high' : 'pill world-risk'}>{riskParts(quote)}</span>
          )}
        </div>
      </section>

      <CityActivityCard sign={sign} />

      <section>
        <h3>Wants</h3>
        <PriceList rows={figures.wants} note="▲ pays well" tone="up" />
      </section>
      <section>
        <h3>Sells cheap</h3>
        <PriceList rows={figures.cheap} note="▼ cheap" tone="down" />
      </section>

      <section class="world-profit">
        <p class="world-small">Profit if {ship.name} sells its hold here</p>
        <p class="world-profit-figure">+ {texts.gold(figures.profit)}</p>
        <p class="world-small">
          After the {tariffText} tariff, against what you paid
          {contraband && ` · ${ship.contraband} contraband silk aboard`}
        </p>
      </section>

      <section class="world-actions">
        {available ? (
          <button type="button" class={picking ? 'wood wood-dark' : 'wood'} onClick={() => onPicking(!picking)}>
            {picking ? 'Cancel voyage' : 'Start voyage'}
          </button>
        ) : (
          <button type="button" class="wood wood-off" aria-disabled="true" onClick={() => toast(blocked)}>
            {blocked}
          </button>
        )}
        {dockedHere && !picking && (
          <button type="button" class="wood wood-dark" onClick={() => navigate('/game/town')}>
            Enter {port.name}
          </button>
        )}
      </section>
    </aside>
  );
}
