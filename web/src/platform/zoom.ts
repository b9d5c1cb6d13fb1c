// Draws the whole interface larger or smaller, at a percentage the engine's
// runtime decides. Inside the desktop window the shell's web view zooms, as a
// browser's own zoom does. In a browser the page zooms its root with CSS
// `zoom`, which keeps every fixed bar and the map's scroll areas laid out as
// one page, and does by hand the two things a browser's zoom does besides:
// width media queries see the narrower window (a 200 % interface in a
// 1440-pixel window takes the layouts of a 720-pixel one; heights alike), and the window's
// height is `calc(100vh / var(--ui-zoom))`, since a viewport unit under CSS
// zoom is scaled with everything else.
import { insideShell, shellBridge } from './openUrl';

export const SET_ZOOM_COMMAND = 'window|set_zoom';

/** Each size media rule's own text, before it was scaled. */
const originals = new WeakMap<CSSMediaRule, string>();
let drawnAt = 100;

function mediaRules(rules: CSSRuleList, out: CSSMediaRule[]): CSSMediaRule[] {
  for (const rule of Array.from(rules)) {
    if (rule instanceof CSSMediaRule) out.push(rule);
    if (rule instanceof CSSGroupingRule) mediaRules(rule.cssRules, out);
  }
  return out;
}

/** Scales every `(max-width: Npx)`, `(min-height: Npx)` and the like of the page's style sheets by `factor`. */
function scaleMediaQueries(factor: number): void {
  for (const sheet of Array.from(document.styleSheets)) {
    let rules: CSSRuleList;
    try {
      rules = sheet.cssRules;
    } catch {
      continue; // another origin's sheet: not the game's
    }
    for (const rule of mediaRules(rules, [])) {
      const own = originals.get(rule) ?? rule.media.mediaText;
      if (!/(min|max)-(width|height)/.test(own)) continue;
      originals.set(rule, own);
      const scaled = own.replace(
        /((?:min|max)-(?:width|height):\s*)([\d.]+)px/g,
        (_, name: string, width: string) => `${name}${Number(width) * factor}px`,
      );
      if (rule.media.mediaText !== scaled) rule.media.mediaText = scaled;
    }
  }
}

/** Draws the interface at `percent` of its actual size. */
export function applyZoom(percent: number): void {
  drawnAt = percent;
  const root = document.documentElement;
  if (insideShell()) {
    void shellBridge()
      ?.postMessage({ cmd: SET_ZOOM_COMMAND, args: { percent } })
      .catch(() => undefined);
    return;
  }
  const factor = percent / 100;
  if (factor === 1) {
    root.style.removeProperty('zoom');
    root.style.removeProperty('--ui-zoom');
  } else {
    root.style.setProperty('zoom', String(factor));
    root.style.setProperty('--ui-zoom', String(factor));
  }
  scaleMediaQueries(factor);
}

/** The percentage the interface is drawn at. */
export function drawnZoom(): number {
  return drawnAt;
}

/**
 * How many screen pixels one of the element's CSS pixels takes: what turns a
 * pointer's travel or a client rectangle into the element's own units.
 */
export function cssZoomOf(element: Element): number {
  const zoom = (element as Element & { currentCSSZoom?: number }).currentCSSZoom;
  return typeof zoom === 'number' && zoom > 0 ? zoom : 1;
}
