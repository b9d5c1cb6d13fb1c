// Pure calls on a game or the catalogue: make, load and reduce games, dates and texts.
import type { Action, CalendarDate, GameState, PortId } from '../types';

export interface NewGameParams {
  readonly seed?: number;
  readonly mode?: 'normal' | 'relaxed';
  readonly level?: string;
  readonly online?: boolean;
}

export interface CoreMethods {
  newGame: { params: NewGameParams; result: GameState };
  loadGame: { params: { value: unknown }; result: GameState | null };
  reduce: { params: { state: GameState; action: Action }; result: { state: GameState; changed: boolean } };
  calendarOf: { params: { day: number }; result: CalendarDate };
  travelDays: { params: { from: PortId; to: PortId }; result: number };
  formatGold: { params: { amount: number }; result: string };
  daysAsHours: { params: { days: number }; result: string };
  cleanName: { params: { text: string }; result: string };
}
