// The ticket's confirm button: its label, whether it is enabled and what a
// click does, in the order the cases are tried.
import type { Texts } from '../../components/useTexts';
import type { MarketModel } from './marketModel';

export type ConfirmClick =
  | { readonly kind: 'picker' }
  | { readonly kind: 'trade'; readonly candidate: number }
  | { readonly kind: 'sail' }
  | { readonly kind: 'transfer' }
  | { readonly kind: 'tradeHolder' }
  /** A disabled button clicked anyway: the check's reason, as a notice. */
  | { readonly kind: 'notice'; readonly text: string }
  | { readonly kind: 'none' };

export interface ConfirmButton {
  readonly label: string;
  readonly enabled: boolean;
  readonly click: ConfirmClick;
}

const NONE: ConfirmClick = { kind: 'none' };

export function confirmButton(model: MarketModel, portName: string, texts: Texts): ConfirmButton {
  const { candidates, side, qty, good, shown } = model;
  const buying = side === 'buy';
  const verb = buying ? 'Buy' : 'Sell';
  const order = `${verb} ${qty} ${good.name} for ${texts.gold(shown.total)}`;

  if (candidates.length > 0) {
    const enabled = candidates.some((c) => c.quote.qty > 0);
    if (!enabled) return { label: buying ? 'Not enough gold or space' : 'Choose how many to sell', enabled, click: NONE };
    if (candidates.length === 1) return { label: order, enabled, click: { kind: 'trade', candidate: 0 } };
    return { label: `${order}${buying ? ' · choose who loads' : ' · choose whose'}`, enabled, click: { kind: 'picker' } };
  }

  if (model.browsing) {
    const blocked = model.voyage.blocked;
    if (blocked !== null) return { label: blocked, enabled: false, click: { kind: 'notice', text: blocked } };
    return { label: `Set course for ${portName} · ${texts.hours(model.voyage.days)}`, enabled: true, click: { kind: 'sail' } };
  }

  if (side === 'move') {
    if (qty > 0) return { label: `${model.storageMode ? 'Load' : 'Store'} ${qty} ${good.name}`, enabled: true, click: { kind: 'transfer' } };
    const label = model.storageMode ? 'Nothing to load, or the hold is full' : 'Nothing to store, or the dock storage is full';
    return { label, enabled: false, click: NONE };
  }

  const reason = model.mainQuote.reason;
  if (reason !== null) return { label: reason, enabled: false, click: { kind: 'notice', text: reason } };
  if (qty > 0) return { label: order, enabled: true, click: { kind: 'tradeHolder' } };
  return { label: buying ? 'Not enough gold or space' : `None held by ${model.holderName}`, enabled: false, click: NONE };
}
