// How many units: typed, stepped by the round buttons, or the most possible.
import type { Texts } from '../../components/useTexts';
import type { MarketModel } from './marketModel';
import { holderOpening } from './sentence';

/** The whole number at the start of the text; 0 when there is none. */
export function leadingWholeNumber(text: string): number {
  const digits = /^\d+/.exec(text.trim());
  return digits ? Number(digits[0]) : 0;
}

interface QuantityControlProps {
  readonly model: MarketModel;
  readonly texts: Texts;
  readonly onTyped: (typed: number) => void;
}

export function QuantityControl({ model, texts, onTyped }: QuantityControlProps) {
  const { qty, upper } = model;
  const down = (by: number) => onTyped(Math.max(0, qty - by));
  const up = (by: number) => onTyped(Math.min(upper, qty + by));
  return (
    <div class="market-quantity">
      <label for="market-qty">Quantity</label>
      <div class="market-stepper">
        <button type="button" class="wround" aria-label="Decrease by 10" onClick={() => down(10)}>
          −10
        </button>
        <button type="button" class="wround" aria-label="Decrease by 1" onClick={() => down(1)}>
          −
        </button>
        <input
          id="market-qty"
          type="text"
          inputMode="numeric"
          autoComplete="off"
          value={String(qty)}
          onInput={(event) => {
            const typed = leadingWholeNumber(event.currentTarget.value);
            // The field always shows what the order can take, even when nothing else changes.
            event.currentTarget.value = String(Math.min(typed, upper));
            onTyped(typed);
          }}
        />
        <button type="button" class="wround" aria-label="Increase by 1" onClick={() => up(1)}>
          +
        </button>
        <button type="button" class="wround" aria-label="Increase by 10" onClick={() => up(10)}>
          +10
        </button>
      </div>
      <div class="market-limit">
        <span>{limitText(model, texts)}</span>
        <button type="button" class="market-max" onClick={() => onTyped(upper)}>
          Max
        </button>
      </div>
    </div>
  );
}

function limitText(model: MarketModel, texts: Texts): string {
  if (model.side === 'move') {
    return `Up to ${model.upper} can move ${model.storageMode ? `onto ${model.ship.name}` : 'into the dock storage'}`;
  }
  if (model.side === 'buy') return `Up to ${model.upper} (gold & space)`;
  const held = model.shown.held;
  return `${holderOpening(model)} holds ${held.qty}${held.qty > 0 ? ` · paid ${texts.gold(held.avg)} each` : ''}`;
}
