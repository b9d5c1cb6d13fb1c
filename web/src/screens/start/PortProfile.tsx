// The chosen port: where it is, who rules it, its tariff, danger and armourer.
import { useCatalogue } from '../../components/useCatalogue';
import type { CataloguePort } from '../../engine/calls/catalogue';

export function PortProfile({ port }: { readonly port: CataloguePort }) {
  const catalogue = useCatalogue();
  const sells = Object.keys(catalogue.armourers[port.id]?.sells ?? {});
  const arms = sells.map((id) => catalogue.arms.find((item) => item.id === id)?.name.toLowerCase() ?? id);
  return (
    <section>
      <p class="caption side-caption">{port.region}</p>
      <h2 class="port-name">{port.name}</h2>
      <p class="port-ruler">{port.ruler}</p>
      <p class="side-text">{port.note}</p>
      <div class="port-pills">
        <span class="pill">Tariff {Math.round(100 * port.tariff)}%</span>
        <span class="pill">{port.riskLabel}</span>
        <span class="pill">{arms.length > 0 ? `Sells ${arms.join(', ')}` : 'No armourer'}</span>
      </div>
    </section>
  );
}
