// The price map's switch: a good to show at every port (or none), and the
// scale's legend with its two ends in gold.
import { GoodOptions } from '../../components/GoodOptions';
import type { GoodId } from '../../engine/types';
import { RAMP_GRADIENT, type PriceMapModel } from './priceMapModel';

interface PriceMapControlProps {
  readonly good: GoodId | null;
  readonly model: PriceMapModel | null;
  readonly onGood: (good: GoodId | null) => void;
}

export function PriceMapControl({ good, model, onGood }: PriceMapControlProps) {
  return (
    <div class="world-legend price-map-control">
      <label>
        <span class="world-legend-title">Price map</span>
        <select
          value={good ?? ''}
          aria-label="Price map good"
          onChange={(e) => {
            const value = (e.target as HTMLSelectElement).value;
            onGood(value === '' ? null : (value as GoodId));
          }}
        >
          <option value="">Off</option>
          <GoodOptions />
        </select>
      </label>
      {model && (
        <span class="price-map-scale" aria-label={`Selling price from ${model.low} to ${model.high}`}>
          <span>sells for {model.low}</span>
          <span class="price-map-ramp" style={{ background: RAMP_GRADIENT }} aria-hidden="true" />
          <span>{model.high}</span>
        </span>
      )}
    </div>
  );
}
