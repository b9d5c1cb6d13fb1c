// The game's logo drawing: a red wax seal with a ring and an outlined star.
const BLOB =
  'M118.8 60C119.4 67.9 114.9 77.4 110.8 84.5C106.6 91.5 100.4 97.9 93.9 102.5C87.4 107 79.4 110.3 71.8 111.8' +
  'C64.2 113.3 56.4 112.2 48.3 111.3C40.2 110.3 30 110.4 23.3 106C16.6 101.6 10.5 92.6 8.1 85C5.7 77.3 8.2 68 8.8 60' +
  'C9.4 52 8.9 44 11.7 36.7C14.4 29.5 19.4 21.8 25.3 16.5C31.2 11.1 39.4 6.6 47.3 4.5C55.3 2.5 65.3 1.5 72.8 4' +
  'C80.2 6.6 86.2 14.4 91.9 20C97.7 25.5 102.7 30.6 107.2 37.3C111.7 43.9 118.2 52.1 118.8 60Z';
const STAR = '60,34 67,52 86,52 71,63 77,82 60,71 43,82 49,63 34,52 53,52';

export function SealEmblem({ size = 40 }: { readonly size?: number }) {
  return (
    <svg class="seal" width={size} height={size} viewBox="0 0 120 120" aria-hidden="true" focusable="false">
      <path d={BLOB} fill="#B23B2A" />
      <circle cx="60" cy="60" r="36" fill="none" stroke="#7E2318" stroke-width="4" />
      <polygon points={STAR} fill="none" stroke="#F3C9B8" stroke-width="4" stroke-linejoin="round" />
    </svg>
  );
}
