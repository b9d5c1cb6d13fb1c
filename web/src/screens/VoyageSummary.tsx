// A first look at the live voyage: its date, treasury and fleet.
import { useEngine } from '../engine/EngineContext';
import { useGame } from '../runtime/GameProvider';
import { SoundToggles } from '../sound/SoundToggles';

const SEASONS = ['Spring', 'Summer', 'Autumn', 'Winter'] as const;

export function VoyageSummary() {
  const engine = useEngine();
  const { state: game } = useGame();
  const date = engine.call('calendarOf', { day: game.day });
  const treasury = engine.call('formatGold', { amount: game.gold });
  return (
    <main class="summary">
      <h1>Quaymark: Tidewrit</h1>
      <p class="tagline">A storybook medieval trading game: buy low, sell high, build your quarter and answer the Jade Throne.</p>
      <dl>
        <dt>Date</dt>
        <dd data-testid="date">
          Year {date.year} · {SEASONS[date.season]} · day {date.seasonDay}
        </dd>
        <dt>Treasury</dt>
        <dd data-testid="treasury">{treasury} gold</dd>
        <dt>Fleet</dt>
        <dd>
          <ul data-testid="fleet">
            {game.ships.map((ship) => (
              <li key={ship.id}>{ship.name}</li>
            ))}
          </ul>
        </dd>
      </dl>
      <SoundToggles />
    </main>
  );
}
