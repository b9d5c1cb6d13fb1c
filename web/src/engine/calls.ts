// Every engine call the screens use, with its parameters and its result.
// Each family of calls types itself in calls/; the table is their union.
import type { AdvisorMethods } from './calls/advisor';
import type { CatalogueMethods } from './calls/catalogue';
import type { CoreMethods } from './calls/core';
import type { FrameMethods } from './calls/frame';
import type { OnlineMethods } from './calls/online';
import type { RuntimeMethods } from './calls/runtime';
import type { SessionMethods } from './calls/session';
import type { DeskMethods } from './calls/desks';
import type { MarketMethods } from './calls/market';
import type { KeptVoyagesMethods, VoyagesMethods } from './calls/voyages';
import type { WorldMethods } from './calls/world';
import type { TownFleetMethods } from './calls/townFleet';

export type { NewGameParams } from './calls/core';

export interface EngineMethods
  extends AdvisorMethods,
    CatalogueMethods,
    CoreMethods,
    FrameMethods,
    KeptVoyagesMethods,
    OnlineMethods,
    RuntimeMethods,
    DeskMethods,
    MarketMethods,
    SessionMethods,
    TownFleetMethods,
    VoyagesMethods,
    WorldMethods {}

export type MethodName = keyof EngineMethods;
export type ParamsOf<M extends MethodName> = EngineMethods[M]['params'];
export type ResultOf<M extends MethodName> = EngineMethods[M]['result'];
