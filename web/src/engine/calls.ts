// Every engine call the screens use, with its parameters and its result.
import type { Action, CalendarDate, GameState, PortId } from './types';

export interface NewGameParams {
  readonly seed?: number;
  readonly mode?: 'normal' | 'relaxed';
  readonly level?: string;
  readonly online?: boolean;
}

export interface EngineMethods {
  newGame: { params: NewGameParams; result: GameState };
  loadGame: { params: { value: unknown }; result: GameState | null };
  reduce: { params: { state: GameState; action: Action }; result: { state: GameState; changed: boolean } };
  calendarOf: { params: { day: number }; result: CalendarDate };
  travelDays: { params: { from: PortId; to: PortId }; result: number };
  formatGold: { params: { amount: number }; result: string };
  daysAsHours: { params: { days: number }; result: string };
  cleanName: { params: { text: string }; result: string };
  'session.new': { params: NewGameParams; result: GameState };
  'session.state': { params: Record<string, never>; result: GameState };
  'session.fields': { params: { fields: readonly (keyof GameState)[] }; result: Partial<GameState> };
  'session.load': {
    params: { value: unknown };
    result: { loaded: true; state: GameState } | { loaded: false; reason: string };
  };
  'session.dispatch': {
    params: { action: Action };
    result: { changed: boolean; reason?: string };
  };
  'session.info': { params: Record<string, never>; result: { initial: boolean } };
}

export type MethodName = keyof EngineMethods;
export type ParamsOf<M extends MethodName> = EngineMethods[M]['params'];
export type ResultOf<M extends MethodName> = EngineMethods[M]['result'];
