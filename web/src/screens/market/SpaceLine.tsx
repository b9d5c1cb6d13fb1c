// Room left after the order, as a figure and a bar.
import type { MarketModel } from './marketModel';

export function SpaceLine({ model }: { readonly model: MarketModel }) {
  const cap = Math.max(1, model.shown.cap);
  const share = model.spaceAfter / cap;
  const what = model.candidates.length > 1 ? 'Space' : model.storageMode ? 'Dock storage' : 'Hold';
  return (
    <div class="market-space">
      <div class="market-line">
        <span>{what} after trade</span>
        <span>
          {model.spaceAfter} / {model.shown.cap}
        </span>
      </div>
      <div class={share > 0.9 ? 'bar risk' : 'bar'} aria-hidden="true">
        <span style={{ width: `${Math.min(100, Math.max(0, share * 100))}%` }} />
      </div>
    </div>
  );
}
