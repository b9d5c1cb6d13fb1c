// Following a run: the ticket's buy for the current ship, then the course the
// map sets, each checked and refused with its reason as a player's click is.
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useTexts } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import type { AdvisedRun } from '../../engine/calls/advisor';
import { useGame } from '../../runtime/GameProvider';

export function useFollowRun(): (run: AdvisedRun) => void {
  const engine = useEngine();
  const catalogue = useCatalogueIndex();
  const texts = useTexts();
  const { state: game, dispatch, toast } = useGame();

  return (run) => {
    const ship = engine.call('currentShip', {});
    const good = catalogue.good(run.good).name;
    const to = catalogue.port(run.to).name;
    const quote = engine.call('quoteTrade', { holder: ship.id, side: 'buy', good: run.good, qty: run.qty });
    if (quote.reason !== null) {
      toast(quote.reason);
      return;
    }
    if (quote.qty < run.qty) {
      toast(`Prices moved: ${ship.name} can take only ${quote.qty} ${good} now.`);
      return;
    }
    const voyage = engine.call('voyageQuote', { shipId: ship.id, to: run.to });
    if (voyage.blocked !== null) {
      toast(voyage.blocked);
      return;
    }
    dispatch({ type: 'trade', holder: ship.id, side: 'buy', good: run.good, qty: run.qty });
    dispatch({ type: 'view', port: run.to });
    dispatch({ type: 'sail', shipId: ship.id, to: run.to });
    if (game.speed === 0) dispatch({ type: 'speed', speed: game.resume });
    toast(
      `Bought ${run.qty} ${good} for ${texts.gold(quote.total)} gold — ${ship.name} sets course for ${to} — ${texts.hours(voyage.days)}.`,
    );
  };
}
