// Placeholder until the sound panel lands: the two switches, doing nothing yet.
export function SoundToggles() {
  return (
    <div class="sound-toggles" role="group" aria-label="Sound">
      <button type="button" class="wood wood-dark" aria-label="Music" aria-pressed="false">
        ♪
      </button>
      <button type="button" class="wood wood-dark" aria-label="Sound effects" aria-pressed="false">
        ♫
      </button>
    </div>
  );
}
