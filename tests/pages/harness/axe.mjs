// Accessibility check of what a page shows right now, with axe-core run inside
// the page. Gives the violations a user of a screen reader or a low-vision user
// would meet first: impact "critical" or "serious".
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const AXE_SOURCE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// `include`: optional CSS selector to limit the check to (an open dialog, say).
export async function axeViolations(page, { include, impacts = ['critical', 'serious'] } = {}) {
  const loaded = await page.evaluate(() => typeof window.axe === 'object');
  if (!loaded) await page.evaluate(AXE_SOURCE);
  const result = await page.evaluate(async (sel) => {
    const r = await window.axe.run(sel ? { include: [sel] } : document, { resultTypes: ['violations'] });
    return r.violations.map((v) => ({
      id: v.id, impact: v.impact, help: v.help,
      nodes: v.nodes.slice(0, 5).map((n) => n.target.join(' ') + (n.failureSummary ? ' — ' + n.failureSummary.split('\n')[1] : '')),
    }));
  }, include ?? null);
  return result.filter((v) => impacts.includes(v.impact));
}

// A readable list for an assertion message.
export function describeViolations(list) {
  return list.map((v) => `${v.impact} ${v.id}: ${v.help}\n    ${v.nodes.join('\n    ')}`).join('\n');
}
