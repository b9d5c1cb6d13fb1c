// axe-core, the accessibility rules engine, run inside a page of the game:
// the WCAG 2.2 A and AA rules, serious and critical violations only.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const source = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export const WCAG_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

/**
 * The serious and critical violations on the page as it stands, or only within
 * the elements `within` selects: [{ id, impact, help, targets }].
 */
export async function axeViolations(page, within = null) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: source });
  return page.evaluate(async ([tags, selector]) => {
    const { violations } = await window.axe.run(selector ? { include: [selector] } : document, {
      runOnly: { type: 'tag', values: tags },
      resultTypes: ['violations'],
    });
    return violations
      .filter((rule) => rule.impact === 'serious' || rule.impact === 'critical')
      .map((rule) => ({
        id: rule.id,
        impact: rule.impact,
        help: rule.help,
        targets: rule.nodes.map((node) => `${node.target.join(' ')} — ${node.failureSummary.replace(/\s+/g, ' ')}`),
      }));
  }, [WCAG_TAGS, within]);
}

/** The violations as lines a person can act on, or '' when there are none. */
export function describeViolations(violations) {
  return violations
    .map((rule) => [`${rule.impact} ${rule.id}: ${rule.help}`, ...rule.targets.map((target) => `  ${target}`)].join('\n'))
    .join('\n');
}
