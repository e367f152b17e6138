// The canteen's card strip under a thumb, on a phone held upright: a swipe anywhere on a card
// scrolls it, a flick glides over several cards, the last card comes whole into view, and the
// group buttons above the strip bring any drink within a tap and a flick.
'use strict';

const assert = require('node:assert/strict');
const { describe, it, before, after } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const {
  SCENE_MS, HANDS, assertClean, readOpeningTalk, startWithName, tapHintsAway,
} = require('./play');

const TEST_TIMEOUT = 120000;
const CANTEEN = 'Canvas/Places/CanteenPanel';
const STRIP = byPath(`${CANTEEN}/Cards`);
const CARD = (n) => `${CANTEEN}/Cards/CanteenFoodCard${n}`;
const SODA = 27;  // minuman_soda, the last of content/places/kantin.json's foods
const DRINKS = `${CANTEEN}/Groups/GroupButton1`;  // "Minuman", the first group

describe('the canteen\'s strip under a thumb', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });
  const hands = HANDS.phone;
  let session;
  let page;
  let cdp;
  let gestures = 0;  // every tap and every swipe the thumb makes

  const touch = (type, points, timestamp) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ ...p, id: 5, radiusX: 8, radiusY: 8, force: 1 })),
    ...(timestamp === undefined ? {} : { timestamp }),
  });

  async function tap(selector) {
    const box = await page.locator(selector).boundingBox();
    assert.ok(box, `${selector} is on the screen`);
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    gestures += 1;
    await touch('touchStart', [{ x, y }]);
    await touch('touchEnd', []);
  }

  // A thumb drawn sideways from (x, y) by dx in 72 ms, as a touch screen reports it every
  // 12 ms: a flick.
  async function flick(x, y, dx) {
    gestures += 1;
    const steps = 6;
    const at = Date.now() / 1000;
    await touch('touchStart', [{ x, y }], at);
    for (let step = 1; step <= steps; step++) {
      await touch('touchMove', [{ x: x + dx * step / steps, y }], at + step * 0.012);
    }
    await touch('touchEnd', [], at + (steps + 1) * 0.012);
  }

  const scrollLeft = () => page.locator(STRIP).evaluate((el) => el.scrollLeft);

  // The strip's scroll once it has come to rest: the same over several frames in a row.
  async function settled() {
    let last = await scrollLeft();
    const end = Date.now() + SCENE_MS;
    for (let still = 0; still < 6 && Date.now() < end;) {
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
      const now = await scrollLeft();
      still = now === last ? still + 1 : 0;
      last = now;
    }
    return last;
  }

  // The card's box against the strip's: whether it is whole inside it.
  function wholeInStrip(card) {
    return page.evaluate(({ card, strip }) => {
      const c = document.querySelector(card).getBoundingClientRect();
      const s = document.querySelector(strip).getBoundingClientRect();
      return c.width > 0 && c.left >= s.left - 0.5 && c.right <= s.right + 0.5;
    }, { card: byPath(card), strip: STRIP });
  }

  // What a finger at the element's centre would touch: the element itself, or what covers it.
  function underFinger(selector) {
    return page.evaluate((selector) => {
      const target = document.querySelector(selector);
      const box = target.getBoundingClientRect();
      const el = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return !!el && (el === target || target.contains(el));
    }, selector);
  }

  // From the places menu, closed first when it is open, as a player starts afresh.
  async function openCanteen() {
    if (await page.locator(byPath(CANTEEN)).isVisible()) {
      await page.locator(byPath(`${CANTEEN}/CloseButton`)).scrollIntoViewIfNeeded();
      await tap(byPath(`${CANTEEN}/CloseButton`));
      await page.locator(byPath(CANTEEN)).waitFor({ state: 'hidden' });
    }
    await tap(byPath('Canvas/PlacesMenu/MenuButton'));
    await page.locator(byPath('Canvas/PlacesMenu/List')).waitFor({ state: 'visible' });
    await tap(byPath('Canvas/PlacesMenu/List/CanteenButton'));
    await page.locator(byPath(CANTEEN)).waitFor({ state: 'visible' });
    await showGroupsAtPanelTop();
    await settled();
    gestures = 0;
  }

  // A small phone's panel may show its cards below its fold, or (opened again) scrolled past
  // them: a thumb drags the panel, slowly and held still before it lifts, until the group
  // buttons are at its top.
  async function showGroupsAtPanelTop() {
    const groupsOffset = async () => {
      const panel = await page.locator(byPath(CANTEEN)).boundingBox();
      const groups = await page.locator(byPath(`${CANTEEN}/Groups`)).boundingBox();
      return { panel, rise: groups.y - panel.y - 8 };
    };
    for (let drags = 0; drags < 6; drags++) {
      const { panel, rise } = await groupsOffset();
      if (Math.abs(rise) < 16) return;
      const reach = Math.sign(rise) * Math.min(Math.abs(rise), panel.height * 0.6);
      const x = panel.x + panel.width / 2;
      const y = panel.y + panel.height / 2 + reach / 2;
      const at = Date.now() / 1000;
      await touch('touchStart', [{ x, y }], at);
      for (let step = 1; step <= 10; step++) {
        await touch('touchMove', [{ x, y: y - reach * step / 10 }], at + step * 0.05);
      }
      await touch('touchMove', [{ x, y: y - reach }], at + 0.8);
      await touch('touchEnd', [], at + 0.85);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    }
    assert.fail(`the panel does not bring its group buttons up: ${JSON.stringify(await groupsOffset())}`);
  }

  before(async () => {
    session = await openPage(browser, 'phone');
    page = session.page;
    page.setDefaultTimeout(SCENE_MS);
    await loadGame(page, server.url);
    await startWithName(page, hands, 'Ana');
    // The nurse's opening talk tapped to its end, and the first day's hints after it.
    await readOpeningTalk(page, hands);
    await tapHintsAway(page, hands);
    cdp = await page.context().newCDPSession(page);
  });

  after(async () => {
    if (session) await session.context.close();
  });

  it('a flick that starts on a card\'s picture glides over several cards, and the last card ' +
     'comes whole into view', { timeout: TEST_TIMEOUT }, async () => {
    await openCanteen();
    const picture = await page.locator(byPath(`${CARD(2)}/Picture`)).boundingBox();
    const card = await page.locator(byPath(CARD(1))).boundingBox();
    const start = await settled();
    const at = { x: picture.x + picture.width / 2, y: picture.y + picture.height / 2 };
    assert.ok(await page.evaluate(({ x, y, path }) => {
      // The picture itself, or what it lets the touch through to: its card or the strip.
      const el = document.elementFromPoint(x, y);
      const picture = document.querySelector(path);
      const strip = picture.parentElement.parentElement;
      return !!el && el.contains(picture) && strip.contains(el);
    }, { ...at, path: byPath(`${CARD(2)}/Picture`) }), 'the thumb starts on the second card\'s picture');
    await flick(at.x, at.y, -card.width * 0.9);
    const moved = (await settled()) - start;
    // More than the thumb's own travel: the strip glides on after the finger lifts.
    assert.ok(moved > card.width * 2, `one flick moved the strip ${moved}px, a card is ` +
              `${card.width}px wide`);
    // Flicks on the cards' words until the strip stops at its end.
    let left = await settled();
    for (let flicks = 0; flicks < 30; flicks++) {
      const name = await page.locator(STRIP).boundingBox();
      await flick(name.x + name.width * 0.8, name.y + 20, -name.width * 0.6);
      const now = await settled();
      if (now === left) break;
      left = now;
    }
    assert.ok(await wholeInStrip(CARD(SODA)), 'the last card is whole in view at the end');
    assertClean(session.problems);
  });

  it('the soda is found and drunk in three gestures after the canteen opens',
     { timeout: TEST_TIMEOUT }, async () => {
    await openCanteen();
    await screenshot(page, 'phone', 'canteen-groups');
    assert.equal(await objectText(page, `${DRINKS}/Label`), 'Minuman');
    assert.ok(await underFinger(byPath(DRINKS)), 'the drinks\' button is under the finger');
    await tap(byPath(DRINKS));
    // Only the drinks stay, from the strip's start.
    await eventually(() => page.locator(byPath(CARD(1))).isHidden(), (hidden) => hidden, SCENE_MS);
    assert.equal(await settled(), 0, 'a group is shown from its first card');
    if (!(await underFinger(byPath(`${CARD(SODA)}/EatButton`)))) {
      const strip = await page.locator(STRIP).boundingBox();
      await flick(strip.x + strip.width * 0.85, strip.y + 20, -strip.width * 0.7);
      await settled();
    }
    assert.ok(await underFinger(byPath(`${CARD(SODA)}/EatButton`)),
              'the soda\'s button is under the finger');
    await tap(byPath(`${CARD(SODA)}/EatButton`));
    const note = await eventually(() => objectText(page, `${CANTEEN}/MealNote`),
                                  (t) => t && t.startsWith('Minuman soda diminum.'), SCENE_MS);
    assert.ok(note && note.startsWith('Minuman soda diminum.'), `the soda is drunk: ${note}`);
    assert.ok(gestures <= 3, `${gestures} gestures`);
    // The chosen button is lit and said to be chosen.
    const chosen = await page.locator(byPath(DRINKS)).evaluate(
        (el) => ({ lit: el.classList.contains('card-group-chip-on'),
                   name: el.getAttribute('aria-label') }));
    assert.deepEqual(chosen, { lit: true, name: 'Minuman, dipilih' });
    // By the keyboard: the snacks' button, then Tab goes from it to their first card's button,
    // past the hidden ones; "Semua" brings every card back.
    const focused = () => page.evaluate(
        () => document.activeElement.closest('[data-path]').getAttribute('data-path'));
    await page.locator(byPath(`${CANTEEN}/Groups/GroupButton6`)).focus();
    await page.keyboard.press('Enter');
    await eventually(() => page.locator(byPath(CARD(SODA))).isHidden(), (hidden) => hidden,
                     SCENE_MS);
    await page.keyboard.press('Tab');
    assert.equal(await focused(), `${CARD(22)}/PickButton`);
    await page.locator(byPath(`${CANTEEN}/Groups/AllButton`)).focus();
    await page.keyboard.press('Enter');
    await eventually(() => page.locator(byPath(CARD(1))).isVisible(), (shown) => shown, SCENE_MS);
    assertClean(session.problems);
  });
});
