// The trade ticket: contracts due here, the ship at sea, the order itself and
// where the chosen good sells best.
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useTexts } from '../../components/useTexts';
import { Link } from '../../navigation/router';
import { AtSeaPanel } from '../../frame/AtSeaPanel';
import { BestMarkets } from './BestMarkets';
import { ContractsDue } from './ContractsDue';
import { HolderPicker } from './HolderPicker';
import { OrderSummary } from './OrderSummary';
import { QuantityControl } from './QuantityControl';
import { SpaceLine } from './SpaceLine';
import { GoodTile } from './GoodTile';
import { confirmButton, type ConfirmClick } from './confirm';
import type { MarketModel, TicketChoices } from './marketModel';
import type { MarketOrders } from './useMarketOrders';

interface TradeTicketProps {
  readonly model: MarketModel;
  readonly onChange: (next: Partial<TicketChoices>) => void;
  readonly orders: MarketOrders;
  readonly pickerOpen: boolean;
  readonly onPicker: (open: boolean) => void;
}

export function TradeTicket({ model, onChange, orders, pickerOpen, onPicker }: TradeTicketProps) {
  const catalogue = useCatalogueIndex();
  const texts = useTexts();
  const portName = catalogue.port(model.port).name;
  const shipPortName = catalogue.port(model.ship.port).name;
  const confirm = confirmButton(model, portName, texts);
  const { good, ship } = model;

  const run = (click: ConfirmClick) => {
    switch (click.kind) {
      case 'picker':
        onPicker(true);
        return;
      case 'trade': {
        const candidate = model.candidates[click.candidate];
        if (candidate && candidate.quote.qty > 0) orders.tradeFor(candidate);
        return;
      }
      case 'sail':
        orders.sail();
        return;
      case 'transfer':
        orders.transfer();
        return;
      case 'tradeHolder':
        orders.tradeHere();
        return;
      case 'notice':
        orders.notice(click.text);
        return;
      case 'none':
        return;
    }
  };

  const thirdSide = model.storageMode ? 'To ship' : 'To storage';
  return (
    <aside class="market-ticket" aria-label="Trade ticket">
      {!model.storageMode && <ContractsDue port={model.port} onDeliver={orders.deliver} onRefused={orders.notice} />}
      {!model.storageMode && <AtSeaPanel ship={ship} />}

      <section class="panel market-order">
        {model.storage && (
          <div class="market-switch" role="group" aria-label="Trade for">
            <button
              type="button"
              class={model.storageMode ? 'wood wood-dark' : 'wood wood-gold'}
              aria-pressed={!model.storageMode}
              onClick={() => onChange({ storageWanted: false, typed: 0 })}
            >
              {ship.name}
            </button>
            <button
              type="button"
              class={model.storageMode ? 'wood wood-gold' : 'wood wood-dark'}
              aria-pressed={model.storageMode}
              onClick={() => onChange({ storageWanted: true, typed: 0 })}
            >
              Dock storage
            </button>
          </div>
        )}

        <div class="market-chosen">
          <GoodTile good={good} size={52} />
          <div>
            <h2>{good.name}</h2>
            <small>
              {good.kind} · {good.weight} hold per unit
            </small>
          </div>
        </div>

        <div class="market-switch market-sides" role="group" aria-label="Order side">
          <SideButton active={model.side === 'buy'} onClick={() => onChange({ side: 'buy', typed: 10 })}>
            Buy
          </SideButton>
          <SideButton
            active={model.side === 'sell'}
            onClick={() => onChange({ side: 'sell', typed: Math.min(10, model.shown.held.qty) })}
          >
            Sell
          </SideButton>
          {model.movePossible && (
            <SideButton active={model.side === 'move'} onClick={() => onChange({ side: 'move', typed: model.moveLimit })}>
              {thirdSide}
            </SideButton>
          )}
        </div>

        <QuantityControl model={model} texts={texts} onTyped={(typed) => onChange({ typed })} />
        <OrderSummary model={model} texts={texts} />
        <SpaceLine model={model} />

        <button
          type="button"
          class={confirm.enabled ? 'wood wood-gold market-confirm' : 'wood wood-off market-confirm'}
          aria-disabled={!confirm.enabled}
          onClick={() => run(confirm.click)}
        >
          {confirm.label}
        </button>

        {model.browsing && model.candidates.length === 0 && (
          <div class="market-browsing">
            <p>
              {ship.name} is docked at {shipPortName}. You are browsing prices here{passageRisk(model)}.
            </p>
            <button type="button" class="market-link" onClick={orders.showShipPort}>
              Show the {shipPortName} market instead
            </button>
          </div>
        )}
        {!model.shipAvailable && !model.storageMode && (
          <p class="market-follow">
            <Link href="/game/map">Follow {ship.name} on the map</Link>
          </p>
        )}
      </section>

      <BestMarkets model={model} texts={texts} />

      {pickerOpen && model.candidates.length > 0 && (
        <HolderPicker
          model={model}
          texts={texts}
          onPick={(candidate) => {
            onPicker(false);
            orders.tradeFor(candidate);
          }}
          onClose={() => onPicker(false)}
        />
      )}
    </aside>
  );
}

function SideButton(props: { readonly active: boolean; readonly onClick: () => void; readonly children: string }) {
  return (
    <button type="button" class={props.active ? 'wood wood-gold' : 'wood wood-dark'} aria-pressed={props.active} onClick={props.onClick}>
      {props.children}
    </button>
  );
}

/** " · passage risk: storm 8%, pirates 4%", or " · safe passage". */
function passageRisk({ voyage }: MarketModel): string {
  if (voyage.storm + voyage.pirates + voyage.seize <= 0) return ' · safe passage';
  const parts = [
    ['storm', voyage.storm],
    ['pirates', voyage.pirates],
    ['seizure', voyage.seize],
  ] as const;
  return ` · passage risk: ${parts
    .filter(([, chance]) => chance > 0)
    .map(([name, chance]) => `${name} ${Math.round(100 * chance)}%`)
    .join(', ')}`;
}
