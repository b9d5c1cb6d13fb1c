// The three ports that pay the most for the chosen good, and how far each is.
import { useMemo } from 'preact/hooks';
import { useEngine } from '../../engine/EngineContext';
import { useCatalogueIndex } from '../../components/catalogueIndex';
import type { Texts } from '../../components/useTexts';
import { useGame } from '../../runtime/GameProvider';
import type { MarketModel } from './marketModel';

export function BestMarkets({ model, texts }: { readonly model: MarketModel; readonly texts: Texts }) {
  const engine = useEngine();
  const catalogue = useCatalogueIndex();
  const { state: game } = useGame();
  const good = model.good.id;
  const best = useMemo(() => {
    const offers = catalogue.ports.map((port, index) => ({
      port,
      index,
      sell: engine.call('marketPrice', { port: port.id, good }).sell,
    }));
    // Highest first; the sort is stable, so ties keep catalogue order.
    return offers.sort((a, b) => b.sell - a.sell).slice(0, 3);
  }, [engine, catalogue, game, good]);
  const here = catalogue.portIndex(model.port);
  return (
    <section class="panel market-best">
      <h2>Where it sells best</h2>
      <ol>
        {best.map(({ port, index, sell }) => (
          <li key={port.id}>
            <span>
              {port.name}
              {port.id === model.port && ' (here)'}
            </span>
            <span class="market-muted">
              {port.id === model.port ? '—' : texts.hours(catalogue.travelDays[index]?.[here] ?? 0)}
            </span>
            <b>{texts.gold(sell)}</b>
          </li>
        ))}
      </ol>
    </section>
  );
}
