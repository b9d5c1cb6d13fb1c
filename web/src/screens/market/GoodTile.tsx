// A good's rounded square in its own hue, with its abbreviation.
import type { CatalogueGood as GoodDef } from '../../engine/calls/catalogue';

export function GoodTile({ good, size }: { readonly good: GoodDef; readonly size: number }) {
  return (
    <span
      class="good-tile"
      aria-hidden="true"
      style={{ background: good.hue, width: `${size}px`, height: `${size}px`, fontSize: `${Math.round(size * 0.36)}px` }}
    >
      {good.abbr}
    </span>
  );
}
