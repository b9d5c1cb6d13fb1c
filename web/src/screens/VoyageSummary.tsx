// A first look at the voyage held by the engine: its date, treasury and fleet.
import type { Engine } from '../engine/engine';
import type { GameState } from '../engine/types';

interface Props {
  readonly engine: Engine;
  readonly game: GameState;
}

const SEASONS = ['Spring', 'Summer', 'Autumn', 'Winter'] as const;

export function VoyageSummary({ engine, game }: Props) {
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
    </main>
  );
}
