// The interface zoom: read from storage once when the game starts, changed by
// Ctrl+= / Ctrl+− / Ctrl+0 (the runtime's keys) or by the title screen's
// setting, drawn by the platform. The steps and their bounds are the engine's.
import { useEffect, useState } from 'preact/hooks';
import type { RuntimeEffect, ZoomSettings } from '../engine/calls/runtime';
import type { Engine } from '../engine/engine';
import { useEngine } from '../engine/EngineContext';
import { readStored, writeStored } from '../platform/storage';
import { applyZoom } from '../platform/zoom';

const panels = new Set<(settings: ZoomSettings) => void>();

/** Draws the zoom effects, stores the setting, and tells every panel. */
export function performZoomEffects(engine: Engine, effects: readonly RuntimeEffect[]): void {
  for (const effect of effects) {
    if (effect.type === 'save' && 'value' in effect) writeStored(effect.key, effect.value);
    if (effect.type !== 'zoom') continue;
    applyZoom(effect.percent);
    const settings = engine.call('zoom.settings', {});
    for (const panel of panels) panel(settings);
  }
}

/** Draws the stored zoom; the engine reads the stored text only the first time. */
export function startZoom(engine: Engine): void {
  const key = engine.call('runtime.storageKeys', {}).zoom;
  performZoomEffects(engine, engine.call('zoom.start', { stored: readStored(key) }).effects);
}

/** One step larger (1) or smaller (−1), or actual size (0). */
export function stepZoom(engine: Engine, by: 1 | -1 | 0): void {
  performZoomEffects(engine, engine.call('zoom.set', { by }).effects);
}

/** The zoom in force and its steps, re-rendering when it changes. */
export function useZoom(): ZoomSettings {
  const engine = useEngine();
  const [settings, setSettings] = useState<ZoomSettings>(() => engine.call('zoom.settings', {}));
  useEffect(() => {
    panels.add(setSettings);
    setSettings(engine.call('zoom.settings', {}));
    return () => {
      panels.delete(setSettings);
    };
  }, [engine]);
  return settings;
}
