// The two sound switches, music and sound effects, for the status bar and the
// title screen. Each change is stored at once and shown by every panel.
import { useEngine } from '../engine/EngineContext';
import { setSoundSettings, useSoundSettings } from './sound';

function woodClass(on: boolean): string {
  return on ? 'wood wood-gold wood-sq' : 'wood wood-dark wood-sq';
}

/** A loudspeaker, with sound waves while sound effects are on. */
function Loudspeaker({ on }: { readonly on: boolean }) {
  return (
    <svg viewBox="0 0 24 24" width="16" height="16" aria-hidden="true" focusable="false">
      <path d="M3 9h4l5-4v14l-5-4H3z" fill="currentColor" />
      {on && (
        <g fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round">
          <path d="M15.5 9.5a3.5 3.5 0 0 1 0 5" />
          <path d="M18 7a7 7 0 0 1 0 10" />
        </g>
      )}
    </svg>
  );
}

export function SoundToggles() {
  const engine = useEngine();
  const { music, sfx } = useSoundSettings();
  return (
    <div class="sound-toggles" role="group" aria-label="Sound">
      <button
        type="button"
        class={woodClass(music)}
        aria-label="Music"
        aria-pressed={music}
        title={music ? 'Music on' : 'Music off'}
        onClick={() => setSoundSettings(engine, { music: !music })}
      >
        ♪
      </button>
      <button
        type="button"
        class={woodClass(sfx)}
        aria-label="Sound effects"
        aria-pressed={sfx}
        title={sfx ? 'Sound effects on' : 'Sound effects off'}
        onClick={() => setSoundSettings(engine, { sfx: !sfx })}
      >
        <Loudspeaker on={sfx} />
      </button>
    </div>
  );
}
