// Contracts whose port is this market, each with its deliver button or the
// reason it cannot be delivered yet.
import { useEngine } from '../../engine/EngineContext';
import { useCatalogueIndex } from '../../components/catalogueIndex';
import { useTexts } from '../../components/useTexts';
import { useGame } from '../../runtime/GameProvider';
import type { GameState, PortId } from '../../engine/types';

type Contract = GameState['contracts'][number];

interface ContractsDueProps {
  readonly port: PortId;
  readonly onDeliver: (contract: Contract) => void;
  readonly onRefused: (reason: string) => void;
}

export function ContractsDue({ port, onDeliver, onRefused }: ContractsDueProps) {
  const engine = useEngine();
  const catalogue = useCatalogueIndex();
  const texts = useTexts();
  const { state: game } = useGame();
  const due = game.contracts.filter((c) => c.port === port);
  return (
    <>
      {due.map((contract) => {
        const reason = engine.call('deliveryCheck', { id: contract.id });
        const good = catalogue.good(contract.good).name;
        return (
          <section class="panel market-contract" key={contract.id}>
            <p class="market-caption">Contract due here</p>
            <p>
              {contract.title} · {texts.gold(contract.pay)} gold each · {contract.deadline - game.day} days left
            </p>
            <button
              type="button"
              class={reason === null ? 'wood wood-gold' : 'wood wood-off'}
              aria-disabled={reason !== null}
              onClick={() => (reason === null ? onDeliver(contract) : onRefused(reason))}
            >
              {reason ?? `Deliver ${contract.qty} ${good} for ${texts.gold(contract.qty * contract.pay)}`}
            </button>
          </section>
        );
      })}
    </>
  );
}
