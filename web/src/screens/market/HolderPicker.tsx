// "Who loads it?" / "Sell from where?": one button per ship or storage that
// can take the order, each with what it would get.
import { useLayoutEffect, useRef } from 'preact/hooks';
import type { Texts } from '../../components/useTexts';
import { trapKeys, useReturnFocus } from '../../components/useDialogFocus';
import { largestCandidateQty, type Candidate, type MarketModel } from './marketModel';

interface HolderPickerProps {
  readonly model: MarketModel;
  readonly texts: Texts;
  readonly onPick: (candidate: Candidate) => void;
  readonly onClose: () => void;
}

export function HolderPicker({ model, texts, onPick, onClose }: HolderPickerProps) {
  const dialog = useRef<HTMLDivElement>(null);
  useReturnFocus(dialog);
  const selling = model.side !== 'buy';
  const m = largestCandidateQty(model.candidates);

  const closing = useRef(onClose);
  closing.current = onClose;

  // Listens from the moment it is drawn, before the next paint: a key pressed
  // as the picker opens is never lost.
  useLayoutEffect(() => {
    // The first holder that can take the order, else Cancel, holds the focus.
    dialog.current?.querySelector<HTMLButtonElement>('.market-candidate:not([disabled]), .market-picker-foot button')?.focus();
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') closing.current();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  return (
    <div class="veil market-veil" onClick={(event) => event.target === event.currentTarget && onClose()}>
      <div
        ref={dialog}
        class="modal parch market-picker"
        role="dialog"
        aria-modal="true"
        aria-labelledby="market-picker-title"
        onKeyDown={(event) => dialog.current && trapKeys(dialog.current, event)}
      >
        <button type="button" class="market-close" aria-label="Close" onClick={onClose}>
          ✕
        </button>
        <p class="caption">
          {selling ? 'Selling' : 'Buying'} {m} {model.good.name}
        </p>
        <h2 id="market-picker-title">{selling ? 'Sell from where?' : 'Who loads it?'}</h2>
        <p>
          {selling
            ? 'Your ships docked here and your dock storage can each sell what they hold.'
            : 'Each hold and the dock storage can only take what it has room for.'}
        </p>
        <div class="market-choices">
          {model.candidates.map((candidate) => (
            <CandidateButton
              key={candidate.holder}
              candidate={candidate}
              selling={selling}
              most={m}
              texts={texts}
              onPick={onPick}
            />
          ))}
        </div>
        <div class="market-picker-foot">
          <button type="button" class="wood wood-dark" onClick={onClose}>
            Cancel
          </button>
        </div>
      </div>
    </div>
  );
}

interface CandidateButtonProps {
  readonly candidate: Candidate;
  readonly selling: boolean;
  readonly most: number;
  readonly texts: Texts;
  readonly onPick: (candidate: Candidate) => void;
}

function CandidateButton({ candidate, selling, most, texts, onPick }: CandidateButtonProps) {
  const { quote } = candidate;
  const g = texts.gold;
  let detail: string;
  let pill: string;
  if (selling) {
    const result = quote.total - quote.held.avg * quote.qty;
    detail = `holds ${quote.held.qty} · paid ${g(quote.held.avg)} each · ${result >= 0 ? 'profit +' : 'loss −'}${g(Math.abs(result))}`;
    pill = `${quote.qty < most ? 'Sell only' : 'Sell'} ${quote.qty} · ${g(quote.total)}`;
  } else {
    detail = `${quote.used} / ${quote.cap} used · room for ${Math.max(0, quote.cap - quote.used)}`;
    pill = quote.qty === 0 ? 'No room' : quote.qty < most ? `Takes only ${quote.qty}` : `Load ${quote.qty} · ${g(quote.total)}`;
  }
  const can = quote.qty > 0;
  return (
    <button
      type="button"
      class="bitem market-candidate"
      disabled={!can}
      onClick={() => can && onPick(candidate)}
    >
      <span class="market-candidate-icon" aria-hidden="true">
        {candidate.isStorage ? '▦' : '⚓'}
      </span>
      <span class="market-candidate-text">
        <b>{candidate.name}</b>
        <small>
          {candidate.description} · {detail}
        </small>
      </span>
      <span class="pill">{pill}</span>
    </button>
  );
}
