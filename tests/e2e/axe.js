// axe-core in a page of the game: the browser tests and the web benchmark both ask it what a
// screen breaks. The script is injected by its source (the page's own scripts never load it),
// and each violation comes back as plain data that prints well.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const AXE_SOURCE = path.join(__dirname, 'node_modules', 'axe-core', 'axe.min.js');
let axeSource = null;

// options: axe.run's options (runOnly, rules, ...); by default every rule axe runs on its own.
// Resolves to [{ id, impact, help, nodes: [css selector, ...] }], empty when the page passes.
async function axeViolations(page, options) {
  if (axeSource === null) axeSource = fs.readFileSync(AXE_SOURCE, 'utf8');
  const present = await page.evaluate(() => typeof window.axe === 'object');
  if (!present) await page.evaluate(axeSource);
  return page.evaluate(async (runOptions) => {
    const results = await window.axe.run(document, runOptions || {});
    return results.violations.map((violation) => ({
      id: violation.id,
      impact: violation.impact,
      help: violation.help,
      nodes: violation.nodes.map((node) => node.target.map(String).join(' ')),
    }));
  }, options || null);
}

module.exports = { axeViolations };
