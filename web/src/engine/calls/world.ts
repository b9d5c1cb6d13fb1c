// The happening running at a port, and the checks on contracts due there.
import type { GameState, GoodId, PortId } from '../types';

export interface CityActivity {
  readonly id: string;
  readonly name: string;
  readonly icon: string;
  readonly note: string;
  readonly fx: Readonly<Record<GoodId, number>>;
  /** Days the happening still runs. */
  readonly left: number;
}

export interface WorldMethods {
  cityActivity: { params: { state?: GameState; port: PortId }; result: CityActivity };
  /** Why a contract cannot be delivered now, or null. */
  deliveryCheck: { params: { state?: GameState; id: number }; result: string | null };
}
