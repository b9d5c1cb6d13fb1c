// How large each class is drawn beside the others: a fraction of the full
// width a screen gives a ship picture.
export const SHIP_SCALE: Readonly<Record<string, number>> = { caravel: 0.66, cog: 0.74, hulk: 0.87, carrack: 1 };

export function shipPicture(type: string): string {
  return `/assets/ships/${type}.png`;
}
