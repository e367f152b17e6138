// The end of the day on a phone held upright (390×844, touch): a day of meals and activities
// close together, then the blood-sugar chart measured as the player sees it. No two of its
// numbered markers or its labels overlap, the list under it gives each mark's number, kind and
// time in order, the band and the spike line lie behind the curve, axe finds nothing to fault,
// and "Main lagi" stays in sight at the bottom while the evaluation scrolls, big enough for a
// thumb and taken by a tap. Photographed into output/ as phone-chart-*.png.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { describe, it } = require('node:test');
const {
  OUTPUT, useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const { SCENE_MS, HANDS, assertClean, overlap, readOpeningTalk, startWithName, tapHintsAway } =
    require('./play');
const { axeViolations } = require('./axe');

const TEST_TIMEOUT = 180000;
const MENU_BUTTON = byPath('Canvas/PlacesMenu/MenuButton');
const MENU_LIST = byPath('Canvas/PlacesMenu/List');
const PLACE = (name) => `Canvas/Places/${name}Panel`;
const SCREEN = 'Canvas/EndOfDay';
const CHART = byPath(`${SCREEN}/Chart`);
const AGAIN = byPath(`${SCREEN}/PlayAgainButton`);

// The chart as drawn: the boxes on the screen of its markers and of its texts, what the list
// under it says, and where its band, spike line and curve lie.
function readChart(page) {
  return page.locator(CHART).evaluate((el) => {
    const box = (node) => {
      const r = node.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    };
    const svg = el.querySelector('svg');
    const children = Array.from(svg.children);
    const layer = (selector) => children.indexOf(svg.querySelector(selector));
    const markers = Array.from(svg.querySelectorAll('.lx-chart-marker')).map((g) => ({
      kind: g.getAttribute('class').replace(/^.*lx-chart-marker-/, ''),
      number: g.querySelector('.lx-chart-marker-number').textContent,
      shape: box(g.querySelector('.lx-chart-marker-shape')),
      numberBox: box(g.querySelector('.lx-chart-marker-number')),
      round: g.querySelector('circle') !== null,
    }));
    const texts = Array.from(svg.querySelectorAll('text:not(.lx-chart-marker-number)'))
        .map((t) => ({ text: t.textContent, box: box(t), cls: t.getAttribute('class') }));
    const items = Array.from(el.querySelectorAll('.lx-chart-list > li')).map((li) => ({
      kind: li.className.replace(/^.*lx-chart-item-/, ''),
      number: li.querySelector('.lx-chart-badge').textContent,
      symbol: (li.querySelector('.lx-chart-symbol') || { textContent: '' }).textContent,
      label: li.querySelector('.lx-chart-item-label').textContent,
      box: box(li),
    }));
    const level = svg.querySelector('.lx-chart-line-level');
    const band = svg.querySelector('.lx-chart-band');
    const labelledBy = document.getElementById(svg.getAttribute('aria-labelledby') || '');
    const describedBy = document.getElementById(svg.getAttribute('aria-describedby') || '');
    return {
      markers, texts, items,
      lineY: level ? box(level).y : null,
      bandTop: band ? box(band).y : null,
      layers: { band: layer('.lx-chart-band'), line: layer('.lx-chart-line-level'),
                curve: layer('.lx-chart-line') },
      role: svg.getAttribute('role'),
      name: labelledBy ? labelledBy.textContent : null,
      describedByList: describedBy !== null && describedBy.classList.contains('lx-chart-list'),
    };
  });
}

// Whether the element at selector is the one a thumb at the middle of its box touches, with its
// whole box on the screen.
function reachable(page, selector) {
  return page.locator(selector).evaluate((el) => {
    const r = el.getBoundingClientRect();
    const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
    return {
      box: { x: r.x, y: r.y, width: r.width, height: r.height },
      inView: r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth,
      hit: hit !== null && el.contains(hit),
    };
  });
}

// A finger drawn up the middle of the element, which scrolls what it is in.
async function swipeUp(page, selector) {
  const box = await page.locator(selector).boundingBox();
  const x = box.x + box.width / 2;
  const from = box.y + box.height * 0.7;
  const to = box.y + box.height * 0.1;
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ ...p, id: 3, radiusX: 8, radiusY: 8, force: 1 })),
  });
  await touch('touchStart', [{ x, y: from }]);
  for (let step = 1; step <= 10; step++) {
    await touch('touchMove', [{ x, y: from + (to - from) * step / 10 }]);
  }
  await touch('touchEnd', []);
  await cdp.detach();
}

function overlapsOf(boxes, name) {
  const found = [];
  for (let i = 0; i < boxes.length; i++) {
    for (let j = i + 1; j < boxes.length; j++) {
      if (overlap(boxes[i].box, boxes[j].box)) {
        found.push(`${name(boxes[i])} ${JSON.stringify(boxes[i].box)} and ` +
                   `${name(boxes[j])} ${JSON.stringify(boxes[j].box)}`);
      }
    }
  }
  return found;
}

describe('the end-of-day chart on a phone', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  const hands = HANDS.phone;
  const tap = (page, selector) => hands.press(page, selector);
  const text = (page, objectPath, accept) =>
    eventually(() => objectText(page, objectPath), accept, SCENE_MS);

  async function openFromMenu(page, name) {
    await tap(page, MENU_BUTTON);
    await page.locator(MENU_LIST).waitFor({ state: 'visible' });
    await tap(page, byPath(`Canvas/PlacesMenu/List/${name}Button`));
    await page.locator(byPath(PLACE(name))).waitFor({ state: 'visible' });
    await page.locator(MENU_LIST).waitFor({ state: 'hidden' });
  }

  async function eat(page, card, calories) {
    await tap(page, byPath(`${PLACE('Canteen')}/Cards/CanteenFoodCard${card}/EatButton`));
    const shown = await text(page, 'Canvas/HUD/CalorieText', (t) => t === `Kalori: ${calories} kcal`);
    assert.equal(shown, `Kalori: ${calories} kcal`);
  }

  async function start(page, place, card, minutesLeft) {
    await tap(page, byPath(`${PLACE(place)}/Cards/${place}ActivityCard${card}/StartButton`));
    const shown = await text(page, 'Canvas/HUD/TimeText', (t) => t === `⏳ Sisa ${minutesLeft} menit kegiatan`);
    assert.equal(shown, `⏳ Sisa ${minutesLeft} menit kegiatan`);
  }

  it('numbers close marks apart, lists them by kind, and keeps "Main lagi" in reach',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'phone');
       try {
         page.setDefaultTimeout(SCENE_MS);
         await loadGame(page, server.url);
         await startWithName(page, hands, 'Ana');
         await readOpeningTalk(page, hands);
         // The first day's hints, over the places menu's button, are tapped away first.
         await tapHintsAway(page, hands);

         // Rice and an apple at once, Belajar and the sports lesson straight after, then sweet
         // tea: five marks within about an hour.
         await openFromMenu(page, 'Canteen');
         await eat(page, 1, 270);
         await eat(page, 3, 328);
         await openFromMenu(page, 'School');
         await start(page, 'School', 1, 450);
         await openFromMenu(page, 'Field');
         await start(page, 'Field', 1, 420);
         await openFromMenu(page, 'Canteen');
         assert.equal(await objectText(page, `${PLACE('Canteen')}/Cards/CanteenFoodCard5/Name`),
                      'Teh manis');
         await eat(page, 5, 249);  // 328 less Belajar's 32 and the lesson's 145, and 98
         await openFromMenu(page, 'Home');
         await tap(page, byPath(`${PLACE('Home')}/EndDayButton`));
         await page.locator(byPath(SCREEN)).waitFor({ state: 'visible' });
         await page.waitForFunction(
             (selector) => document.querySelectorAll(`${selector} .lx-chart-marker`).length === 5,
             CHART);
         const chart = await readChart(page);

         // The list: every mark in the order of its time, its number, its kind's symbol.
         const expected = [
           ['meal', '🍽️', 'Nasi putih'], ['meal', '🍽️', 'Apel'],
           ['activity', '🏃', 'Belajar'], ['activity', '🏃', 'Pelajaran olahraga'],
           ['meal', '🍽️', 'Teh manis'],
         ];
         assert.deepEqual(chart.items.map((item) => [item.number, item.kind, item.symbol]),
                          expected.map(([kind, symbol], i) => [String(i + 1), kind, symbol]));
         const times = chart.items.map((item, i) => {
           const match = /^(\d\d):(\d\d) (.+)$/.exec(item.label);
           assert.ok(match, `item ${i + 1} reads "${item.label}"`);
           assert.equal(match[3], expected[i][2]);
           return Number(match[1]) * 60 + Number(match[2]);
         });
         for (let i = 1; i < times.length; i++) {
           assert.ok(times[i] >= times[i - 1], `item ${i + 1} is not before item ${i}`);
         }
         assert.ok(times[4] - times[0] <= 90, `the marks span ${times[4] - times[0]} minutes`);
         assert.deepEqual(overlapsOf(chart.items, (item) => `item ${item.number}`), []);

         // The markers: each numbered as its item, a meal's round and an activity's square,
         // none over another or over a label; the number inside its marker.
         assert.deepEqual(chart.markers.map((m) => [m.number, m.kind, m.round]),
                          expected.map(([kind], i) => [String(i + 1), kind, kind === 'meal']));
         for (const m of chart.markers) {
           assert.ok(m.numberBox.x >= m.shape.x && m.numberBox.x + m.numberBox.width <=
                         m.shape.x + m.shape.width,
                     `marker ${m.number}'s number ${JSON.stringify(m.numberBox)} sits inside ` +
                         JSON.stringify(m.shape));
         }
         const drawn = [
           ...chart.markers.map((m) => ({ what: `marker ${m.number}`, box: m.shape })),
           ...chart.texts.map((t) => ({ what: `"${t.text}"`, box: t.box })),
         ];
         assert.deepEqual(overlapsOf(drawn, (d) => d.what), []);
         const screenWidth = page.viewportSize().width;
         for (const d of drawn) {
           assert.ok(d.box.x >= 0 && d.box.x + d.box.width <= screenWidth,
                     `${d.what} lies on the screen: ${JSON.stringify(d.box)}`);
         }

         // The axis: its unit and the spike level written; the band up to the line, both
         // drawn before (behind) the curve.
         const words = chart.texts.map((t) => t.text);
         for (const word of ['mg/dL', '140', 'Batas lonjakan', 'Normal', '06:00']) {
           assert.ok(words.includes(word), `the chart writes "${word}": ${words.join(', ')}`);
         }
         assert.ok(chart.lineY !== null && chart.bandTop !== null, 'a line and a band');
         assert.ok(Math.abs(chart.bandTop - chart.lineY) < 2,
                   `the band ends at the line: ${chart.bandTop} and ${chart.lineY}`);
         const tick = chart.texts.find((t) => t.text === '140');
         assert.ok(Math.abs(tick.box.y + tick.box.height / 2 - chart.lineY) < 3,
                   'the value 140 stands beside its line');
         assert.ok(chart.layers.band < chart.layers.curve && chart.layers.line < chart.layers.curve,
                   `behind the curve: ${JSON.stringify(chart.layers)}`);

         // Named by its title, described by its list; axe agrees.
         assert.equal(chart.role, 'img');
         assert.equal(chart.name, await objectText(page, `${SCREEN}/ChartTitle`));
         assert.ok(chart.describedByList, 'the drawing is described by its list');
         assert.deepEqual(await axeViolations(page), []);
         await screenshot(page, 'phone-chart', 'end-of-day');
         await page.locator(CHART).screenshot({ path: path.join(OUTPUT, 'phone-chart-drawing.png') });

         // "Main lagi": in sight and under the thumb at first, and still after the evaluation
         // has scrolled on to its advice.
         const first = await reachable(page, AGAIN);
         assert.ok(first.inView && first.hit, `"Main lagi" at first: ${JSON.stringify(first)}`);
         assert.ok(first.box.height >= 48, `"Main lagi" is ${first.box.height} px tall`);
         await swipeUp(page, byPath(`${SCREEN}/Summary`));
         const scrolled = await eventually(
             () => page.locator(byPath(SCREEN)).evaluate((el) => el.scrollTop),
             (top) => top > 0, SCENE_MS);
         assert.ok(scrolled > 0, 'the evaluation scrolls under a finger');
         const later = await reachable(page, AGAIN);
         assert.ok(later.inView && later.hit, `"Main lagi" once scrolled: ${JSON.stringify(later)}`);
         assert.ok(Math.abs(later.box.y - first.box.y) < 1, 'it stays where the thumb found it');
         await screenshot(page, 'phone-chart', 'end-of-day-scrolled');
         await tap(page, AGAIN);
         await page.locator(byPath(SCREEN)).waitFor({ state: 'hidden' });
         assert.equal(await text(page, 'Canvas/HUD/TimeText', (t) => t === '⏳ Sisa 480 menit kegiatan'),
                      '⏳ Sisa 480 menit kegiatan');
         assertClean(problems);
       } finally {
         await context.close();
       }
     });
});
