// The red wax seal of the Jade Throne, drawn at `size` pixels.
export function WaxSeal({ size }: { readonly size: number }) {
  return (
    <svg class="wax-seal" width={size} height={size} viewBox="0 0 120 120" aria-hidden="true">
      <path
        d="M60 4 C74 4 80 10 92 13 C104 17 110 28 113 40 C117 52 116 62 114 74 C111 88 104 98 92 106 C80 114 70 116 58 116 C44 116 34 112 24 104 C13 95 6 84 5 70 C3 56 4 44 10 32 C16 20 26 12 38 8 C46 5 52 4 60 4 Z"
        fill="#B23B2A"
      />
      <circle cx="60" cy="60" r="36" fill="none" stroke="#7E2318" stroke-width="4" />
      <polygon
        points="60,34 67,52 86,52 71,63 77,82 60,71 43,82 49,63 34,52 53,52"
        fill="none"
        stroke="#F3C9B8"
        stroke-width="4"
        stroke-linejoin="round"
      />
    </svg>
  );
}
