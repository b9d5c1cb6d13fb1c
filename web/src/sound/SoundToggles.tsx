// Placeholder until the sound panel lands: two square toggles that do nothing yet.
export function SoundToggles() {
  return (
    <div class="sound-toggles">
      <button type="button" class="wood wood-dark wood-sq" aria-label="Music" aria-pressed="false">
        ♪
      </button>
      <button type="button" class="wood wood-dark wood-sq" aria-label="Sound effects" aria-pressed="false">
        ♫
      </button>
    </div>
  );
}
