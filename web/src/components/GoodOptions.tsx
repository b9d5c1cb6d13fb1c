// One <option> per good of the catalogue, in its order, for the goods pickers.
import { useCatalogue } from './useCatalogue';

export function GoodOptions() {
  const catalogue = useCatalogue();
  return (
    <>
      {catalogue.goods.map((g) => (
        <option key={g.id} value={g.id}>
          {g.name}
        </option>
      ))}
    </>
  );
}
