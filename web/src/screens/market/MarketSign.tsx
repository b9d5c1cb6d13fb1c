// The market's sign: the bazaar's name, the tariff and who trades, the city's
// happening, and the salt tax while it is in force.
import { useEngine } from '../../engine/EngineContext';
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useGame } from '../../runtime/GameProvider';
import type { MarketModel } from './marketModel';

export function MarketSign({ model, hour }: { readonly model: MarketModel; readonly hour: number }) {
  const engine = useEngine();
  const catalogue = useCatalogueIndex();
  const { state: game } = useGame();
  const port = catalogue.port(model.port);
  const activity = engine.call('cityActivity', { port: model.port });
  const summary = catalogue.happenings.find((h) => h.id === activity.id)?.summary ?? '';
  const where = model.storageMode
    ? 'trading from your dock storage'
    : engine.call('shipStatusLine', { shipId: model.ship.id, hour });
  const saltTax = game.flags.saltTax > game.day && model.port !== 'ostrava';
  return (
    <header class="market-sign">
      <h1 class="sign">{port.name} Bazaar</h1>
      <span class="tag">
        Tariff {Math.round(100 * model.shown.rate)}% · {where}
      </span>
      <span class="tag" title={activity.note}>
        {activity.icon} {activity.name}
        {activity.id !== 'quiet' && ` — ${summary.toLowerCase()}`}
      </span>
      {saltTax && <span class="tag market-salt">Salt tax: 5 gold per unit sold</span>}
    </header>
  );
}
