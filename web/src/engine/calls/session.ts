// The live game the engine holds for the pages.
import type { Action, GameState } from '../types';
import type { NewGameParams } from './core';

export interface SessionMethods {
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
