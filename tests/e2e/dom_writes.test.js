// The page writes to an element only what shows differently: what the game sends every frame
// (a bar's value, a pulse's scale) must reach the element when it changes and cost no style
// write when it does not.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const { useServerAndBrowser, openPage, loadGame } = require('./harness');
const { assertClean } = require('./play');

const TEST_TIMEOUT = 60000;

describe('the page\'s element writes', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  it('writes a bar\'s value and a scale only when they show differently', { timeout: TEST_TIMEOUT },
     async () => {
       const { context, page, problems } = await openPage(browser, 'desktop');
       try {
         await loadGame(page, server.url);
         const steps = await page.evaluate(async () => {
           const SLIDER = 4;  // the widget bit of DomSink.h
           const id = 0x7ffffff0;  // far above the game's own objects
           LarivexDom.create(id, 0, SLIDER, 'Probe');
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
});
