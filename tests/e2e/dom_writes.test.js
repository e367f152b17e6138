// The page writes to an element only what shows differently: what the game sends every frame
// (a bar's value, a pulse's scale) must reach the element when it changes and cost no style
// write when it does not.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const { useServerAndBrowser, openPage, loadGame } = require('./harness');
const { assertClean } = require('./play');
// The numbers C++ and the page share; the build makes both sides' names from this file.
const protocol = require('../../platform/web/dom_protocol.json');

const TEST_TIMEOUT = 60000;

describe('the page\'s element writes', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  it('makes each widget\'s element by the numbers of the shared protocol',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'desktop');
       try {
         await loadGame(page, server.url);
         const pageName = (name) => name.toUpperCase();
         const made = await page.evaluate((names) => {
           const base = 0x7ffff000;  // far above the game's own objects
           const out = names.map((name, n) => {
             const id = base + n;
             LarivexDom.create(id, 0, LarivexProtocol.widget[name], 'Widget' + n);
             const el = LarivexDom.element(id);
             const shape = { tag: el.tagName, classes: [...el.classList].sort(),
                             toggle: el.querySelector('.lx-collapse-toggle') !== null };
             LarivexDom.remove(id);
             return shape;
           });
           return { widget: { ...LarivexProtocol.widget }, made: out,
                    lists: { markKinds: { ...LarivexProtocol.markKind },
                             mediaReports: { ...LarivexProtocol.mediaReport },
                             inputActions: { ...LarivexProtocol.inputAction } } };
         }, protocol.widgets.map((w) => pageName(w.name)));
         const classes = protocol.widgets.map((w) => w.class).filter(Boolean);
         for (const [n, w] of protocol.widgets.entries()) {
           assert.equal(made.widget[pageName(w.name)], 2 ** w.bit, `${w.name}: its bit`);
           // Its own class and no other widget's; the element is a <button> for a button
           // alone, and a panel fold's toggle comes with the collapsible bit alone.
           const widgetClasses = made.made[n].classes.filter((c) => classes.includes(c));
           assert.deepEqual(widgetClasses, w.class ? [w.class] : [], `${w.name}: its classes`);
           assert.equal(made.made[n].tag === 'BUTTON', w.name === 'button', `${w.name}: its tag`);
           assert.equal(made.made[n].toggle, w.name === 'collapsible', `${w.name}: a fold toggle`);
         }
         assert.equal(Object.keys(made.widget).length, protocol.widgets.length, 'no other widget');
         for (const list of Object.keys(made.lists)) {
           assert.deepEqual(made.lists[list], Object.fromEntries(
               protocol[list].map((name, n) => [pageName(name), n])), list);
         }
         assertClean(problems);
       } finally {
         await context.close();
       }
     });

  it('writes a bar\'s value and a scale only when they show differently', { timeout: TEST_TIMEOUT },
     async () => {
       const { context, page, problems } = await openPage(browser, 'desktop');
       try {
         await loadGame(page, server.url);
         const steps = await page.evaluate(async () => {
           const id = 0x7ffffff0;  // far above the game's own objects
           LarivexDom.create(id, 0, LarivexProtocol.widget.SLIDER, 'Probe');
           const el = LarivexDom.element(id);
           const range = el.querySelector('input');
           let styleWrites = 0;
           const observer = new MutationObserver((records) => {
             styleWrites += records.filter((r) => r.attributeName === 'style').length;
           });
           observer.observe(el, { attributes: true });
           const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
           const seen = [];
           const step = async (what, action) => {
             styleWrites = 0;
             action();
             await settle();
             seen.push({ what, styleWrites, fraction: el.style.getPropertyValue('--lx-fraction'),
                         value: range.value, min: range.min, max: range.max,
                         transform: el.style.transform });
           };
           await step('first value', () => LarivexDom.setValue(id, 0, 200, 100));
           await step('same value', () => LarivexDom.setValue(id, 0, 200, 100));
           await step('a step too small to show', () => LarivexDom.setValue(id, 0, 200, 100.05));
           await step('a step that shows', () => LarivexDom.setValue(id, 0, 200, 120));
           await step('a new range', () => LarivexDom.setValue(id, 0, 100, 60));
           await step('a bar nobody can move', () => {
             LarivexDom.setInteractable(id, false);
             LarivexDom.setValue(id, 0, 100, 60.5);
           });
           await step('a hundredth further', () => LarivexDom.setValue(id, 0, 100, 61.5));
           await step('its end', () => LarivexDom.setValue(id, 0, 100, 100));
           await step('a scale', () => LarivexDom.setScale(id, 1.25, 1.25));
           await step('the same scale', () => LarivexDom.setScale(id, 1.25, 1.25));
           await step('no scale', () => LarivexDom.setScale(id, 1, 1));
           observer.disconnect();
           LarivexDom.remove(id);
           return seen;
         });
         const at = (what) => steps.find((s) => s.what === what);
         assert.deepEqual(at('first value'), { what: 'first value', styleWrites: 1,
                                               fraction: '0.5', value: '100', min: '0',
                                               max: '200', transform: '' });
         assert.equal(at('same value').styleWrites, 0);
         assert.equal(at('a step too small to show').styleWrites, 0);
         assert.equal(at('a step too small to show').value, '100.05', 'the control keeps up');
         assert.equal(at('a step that shows').styleWrites, 1);
         assert.equal(at('a step that shows').fraction, '0.6');
         assert.equal(at('a step that shows').value, '120');
         assert.equal(at('a new range').max, '100');
         assert.equal(at('a new range').value, '60');
         assert.equal(at('a new range').fraction, '0.6');
         assert.equal(at('a new range').styleWrites, 0, 'the same fraction is not written again');
         // Read, not moved: the control follows in hundredths, the fill in thousandths.
         assert.equal(at('a bar nobody can move').value, '60');
         assert.equal(at('a bar nobody can move').fraction, '0.605');
         assert.equal(at('a hundredth further').value, '61.5');
         assert.equal(at('its end').value, '100');
         assert.equal(at('a scale').transform, 'scale(1.25, 1.25)');
         assert.equal(at('the same scale').styleWrites, 0);
         assert.equal(at('no scale').transform, '');
         assert.equal(at('no scale').styleWrites, 1);
         assertClean(problems);
       } finally {
         await context.close();
       }
     });

  it('puts children in the game\'s order by moving only those out of place',
     { timeout: TEST_TIMEOUT }, async () => {
       const cases = [
         { what: 'the same order', from: [1, 2, 3], to: [1, 2, 3], moves: 0 },
         { what: 'one made late goes to its place', from: [1, 2, 3, 4], to: [1, 4, 2, 3], moves: 1 },
         { what: 'the last to the front', from: [1, 2, 3], to: [3, 1, 2], moves: 1 },
         { what: 'reversed', from: [1, 2, 3, 4], to: [4, 3, 2, 1], moves: 3 },
         { what: 'a pair swapped', from: [1, 2, 3, 4], to: [1, 3, 2, 4], moves: 1 },
       ];
       const { context, page, problems } = await openPage(browser, 'desktop');
       try {
         await loadGame(page, server.url);
         const results = await page.evaluate(async (cases) => {
           const base = 0x7fffff00;  // far above the game's own objects
           const out = [];
           for (const [n, c] of cases.entries()) {
             const parent = base + n * 16;
             // A text widget: the parent's text node comes first.
             LarivexDom.create(parent, 0, LarivexProtocol.widget.TEXT, 'Order' + n);
             for (const child of c.from) LarivexDom.create(parent + child, parent, 0, 'Child');
             const el = LarivexDom.element(parent);
             let moved = 0;
             const observer = new MutationObserver((records) => {
               for (const r of records) moved += r.removedNodes.length;
             });
             observer.observe(el, { childList: true });
             LarivexDom.order(parent, c.to.map((child) => parent + child));
             await new Promise((resolve) => setTimeout(resolve, 0));
             observer.disconnect();
             out.push({ order: [...el.children].map((x) => x.lxId - parent),
                        textFirst: el.firstChild.nodeType === Node.TEXT_NODE, moved });
           }
           return out;
         }, cases);
         for (const [n, c] of cases.entries()) {
           assert.deepEqual(results[n].order, c.to, c.what);
           assert.ok(results[n].textFirst, `${c.what}: the parent's own text stays first`);
           assert.equal(results[n].moved, c.moves, `${c.what}: elements moved`);
         }
         assertClean(problems);
       } finally {
         await context.close();
       }
     });
});
