// What the player reads and uses stays in sight, played by touch on three phone screens (360×640,
// 390×844, 844×390): with each place's panel open, the vitals' energy and blood sugar and the
// header's calories lie on the screen under nothing else, their names and numbers whole at their
// widest, every button of the panel shows whole inside it once the panel is scrolled to it, and
// every other button on the screen is whole and on top.
// On a desktop the same, with the heart rate clear of the header and each place clear of the open
// quest list. The overlays keep one order: the "Tahukah kamu?" card over the quiz giving its
// result, clear of the clock, the places menu and the quest list's toggle once the quiz has gone,
// and under the nurse's conversation; the open quest list's toggle stays put while the list
// scrolls under it. "On top" is what the browser finds first at several points of a box
// (document.elementsFromPoint), with every element made hit-testable for the reading.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const { useServerAndBrowser, openPage, loadGame, screenshot, byPath } = require('./harness');
const { SCENE_MS, HANDS, assertClean, readOpeningTalk, startWithName, tapHintsAway } =
    require('./play');

const TEST_TIMEOUT = 240000;
const hands = HANDS.phone;
const SCREENS = ['small', 'phone', 'sideways'];
const PLACES = ['Home', 'School', 'Canteen', 'Field', 'Clinic', 'Library'];
const MENU_BUTTON = byPath('Canvas/PlacesMenu/MenuButton');
const MENU_LIST = byPath('Canvas/PlacesMenu/List');
const QUEST_PANEL = byPath('Canvas/QuestPanel');
const QUEST_TOGGLE = `${QUEST_PANEL} > .lx-collapse-toggle`;
const IN_SIGHT = ['Canvas/Vitals', 'Canvas/Vitals/Calories', 'Canvas/Vitals/BloodSugar',
                  'Canvas/HUD/CalorieText'];

async function startDay(page, url, by = hands) {
  page.setDefaultTimeout(SCENE_MS);
  await loadGame(page, url);
  await startWithName(page, by, 'Ana');
  await readOpeningTalk(page, by);
  await tapHintsAway(page, by);
}

async function openPlace(page, place) {
  await hands.press(page, MENU_BUTTON);
  await page.locator(MENU_LIST).waitFor({ state: 'visible' });
  await hands.press(page, byPath(`Canvas/PlacesMenu/List/${place}Button`));
  await page.locator(byPath(`Canvas/Places/${place}Panel`)).waitFor({ state: 'visible' });
  await page.locator(MENU_LIST).waitFor({ state: 'hidden' });
}

// For each path, what is wrong with its box: off the screen, or under another element at one of
// its corners or its middle. An empty list when all is well.
function covered(page, paths) {
  return page.evaluate((paths) => {
    const probe = document.createElement('style');
    probe.textContent = '* { pointer-events: auto !important; }';
    document.head.appendChild(probe);
    try {
      const faults = [];
      for (const path of paths) {
        const el = document.querySelector(`[data-path="${path}"]`);
        if (!el) { faults.push(`${path}: not on the page`); continue; }
        const r = el.getBoundingClientRect();
        if (r.width < 1 || r.height < 1 || r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 ||
            r.bottom > innerHeight + 0.5) {
          faults.push(`${path}: ${JSON.stringify(r)} is not inside the ${innerWidth}×${innerHeight} screen`);
          continue;
        }
        // Near the middle of each edge (a round corner lets the touch through), and the middle.
        const inset = Math.min(3, r.width / 4, r.height / 4);
        const midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
        const points = [[r.left + inset, midY], [r.right - inset, midY], [midX, r.top + inset],
                        [midX, r.bottom - inset], [midX, midY]];
        for (const [x, y] of points) {
          const top = document.elementsFromPoint(x, y)[0];
          if (top !== el && !el.contains(top)) {
            faults.push(`${path} at (${Math.round(x)}, ${Math.round(y)}) lies under ` +
                        `${(top && (top.dataset.path || top.id || top.className)) || 'nothing'}`);
          }
        }
      }
      return faults;
    } finally {
      probe.remove();
    }
  }, paths);
}

// The buttons of the open panel (a place's, the quiz) that a card strip or the row of food
// groups shows across (the rest are swiped to), each scrolled into the panel's sight by the panel alone; what is wrong with
// each once there.
function panelButtons(page, panelPath) {
  return page.evaluate(async (panelPath) => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    const panel = document.querySelector(`[data-path="${panelPath}"]`);
    const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    const buttons = Array.from(panel.querySelectorAll('button')).filter(shown).filter((button) => {
      const strip = button.parentElement.closest('.card-strip, .lx-scroll-strip, .card-groups');
      if (!strip || !panel.contains(strip)) return true;
      const s = strip.getBoundingClientRect();
      const b = button.getBoundingClientRect();
      return b.left >= s.left - 0.5 && b.right <= s.right + 0.5;
    });
    const faults = [];
    for (const button of buttons) {
      const name = button.dataset.path.slice(panelPath.length + 1);
      const p = panel.getBoundingClientRect();
      const view = { top: p.top + panel.clientTop, left: p.left + panel.clientLeft };
      view.bottom = view.top + panel.clientHeight;
      view.right = view.left + panel.clientWidth;
      let b = button.getBoundingClientRect();
      if (b.top < view.top) panel.scrollTop -= view.top - b.top;
      else if (b.bottom > view.bottom) panel.scrollTop += b.bottom - view.bottom;
      await frame();
      b = button.getBoundingClientRect();
      if (b.top < view.top - 0.5 || b.bottom > view.bottom + 0.5 || b.left < view.left - 0.5 ||
          b.right > view.right + 0.5) {
        faults.push(`${name} ${JSON.stringify(b)} is cut by the panel's edge ${JSON.stringify(view)}`);
        continue;
      }
      if (b.top < 0 || b.left < 0 || b.bottom > innerHeight + 0.5 || b.right > innerWidth + 0.5) {
        faults.push(`${name} ${JSON.stringify(b)} runs off the screen`);
        continue;
      }
      const probe = document.createElement('style');
      probe.textContent = '* { pointer-events: auto !important; }';
      document.head.appendChild(probe);
      const midX = (b.left + b.right) / 2, midY = (b.top + b.bottom) / 2;
      for (const [x, y] of [[b.left + 3, midY], [b.right - 3, midY], [midX, b.top + 3],
                            [midX, b.bottom - 3], [midX, midY]]) {
        const top = document.elementsFromPoint(x, y)[0];
        if (top !== button && !button.contains(top)) {
          faults.push(`${name} at (${Math.round(x)}, ${Math.round(y)}) lies under ` +
                      `${(top && (top.dataset.path || top.id || top.className)) || 'nothing'}`);
        }
      }
      probe.remove();
    }
    panel.scrollTop = 0;
    return { count: buttons.length, faults };
  }, panelPath);
}

// Every other button on the screen, outside the open panel (whose own are read above): what
// is wrong with each shown one, cut by the screen's edge or a scrolling box around it, or under
// another element at its centre.
function screenButtons(page, panelPath) {
  return page.evaluate((panelPath) => {
    const panel = document.querySelector(`[data-path="${panelPath}"]`);
    const probe = document.createElement('style');
    probe.textContent = '* { pointer-events: auto !important; }';
    document.head.appendChild(probe);
    try {
      const faults = [];
      const buttons = Array.from(document.querySelectorAll('button')).filter((button) =>
        !panel.contains(button) && button.getClientRects().length > 0 &&
        getComputedStyle(button).visibility !== 'hidden');
      for (const button of buttons) {
        const name = button.dataset.path || button.getAttribute('aria-label') || button.className;
        const b = button.getBoundingClientRect();
        let cut = b.left < -0.5 || b.top < -0.5 || b.right > innerWidth + 0.5 ||
            b.bottom > innerHeight + 0.5;
        for (let up = button.parentElement; up && !cut; up = up.parentElement) {
          if (getComputedStyle(up).overflow === 'visible') continue;
          const c = up.getBoundingClientRect();
          cut = b.left < c.left - 0.5 || b.top < c.top - 0.5 || b.right > c.right + 0.5 ||
              b.bottom > c.bottom + 0.5;
        }
        if (cut) {
          faults.push(`${name} ${JSON.stringify(b)} is cut`);
          continue;
        }
        const top = document.elementFromPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
        if (top !== button && !button.contains(top)) {
          faults.push(`${name} lies under ${(top && (top.dataset.path || top.id || top.className)) || 'nothing'}`);
        }
      }
      return { count: buttons.length, faults };
    } finally {
      probe.remove();
    }
  }, panelPath);
}

// The names and numbers of energy and blood sugar that show cut short ("Ene…") at their widest
// readings, which are shown for one look and put back.
function cutAtWidest(page) {
  return page.evaluate(() => {
    const at = (path) => document.querySelector(`[data-path="${path}"]`);
    const widest = [['Canvas/Vitals/Calories/Value', '3000 / 3000 kcal'],
                    ['Canvas/Vitals/BloodSugar/Value', '200 mg/dL']];
    const kept = widest.map(([path, text]) => {
      const el = at(path);
      const children = Array.from(el.childNodes);
      el.textContent = text;
      return [el, children];
    });
    const cut = [];
    for (const vital of ['Calories', 'BloodSugar']) {
      for (const part of ['Name', 'Value']) {
        const el = at(`Canvas/Vitals/${vital}/${part}`);
        if (el.scrollWidth > el.clientWidth) cut.push(`${vital}/${part} "${el.textContent}"`);
      }
    }
    for (const [el, children] of kept) el.replaceChildren(...children);
    return cut;
  });
}

describe('in sight while it matters', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  for (const screen of SCREENS) {
    it(`${screen}: every place's panel leaves energy, blood sugar and calories in sight, its ` +
       'buttons whole', { timeout: TEST_TIMEOUT }, async () => {
      const { context, page, problems, viewportName } = await openPage(browser, screen);
      const { width, height } = page.viewportSize();
      try {
        await startDay(page, server.url);
        for (const place of PLACES) {
          const panelPath = `Canvas/Places/${place}Panel`;
          await openPlace(page, place);
          assert.deepEqual(await covered(page, IN_SIGHT), [],
                           `${viewportName} ${width}×${height}, the ${place} panel open`);
          assert.deepEqual(await cutAtWidest(page), [], `cut short at ${width}×${height}`);
          // Every food group in its row, none off its edge to be swiped to.
          assert.deepEqual(await page.locator(byPath(panelPath)).evaluate((panel) => {
            const row = panel.querySelector('.card-groups');
            if (!row) return [];
            const r = row.getBoundingClientRect();
            return Array.from(row.querySelectorAll('button')).filter((chip) => {
              const c = chip.getBoundingClientRect();
              return c.left < r.left - 0.5 || c.right > r.right + 0.5;
            }).map((chip) => chip.textContent);
          }), [], `the ${place} panel's food groups off their row at ${width}×${height}`);
          const buttons = await panelButtons(page, panelPath);
          assert.ok(buttons.count >= 2, `the ${place} panel shows ${buttons.count} buttons`);
          assert.deepEqual(buttons.faults, [], `the ${place} panel's buttons at ${width}×${height}`);
          const others = await screenButtons(page, panelPath);
          assert.ok(others.count >= 4, `${others.count} buttons beside the ${place} panel`);
          assert.deepEqual(others.faults, [], `beside the ${place} panel at ${width}×${height}`);
          await screenshot(page, `in-sight-${width}x${height}`, `place-${place}`);
          if (place !== PLACES[PLACES.length - 1]) {
            await hands.press(page, byPath(`${panelPath}/CloseButton`));
            await page.locator(byPath(panelPath)).waitFor({ state: 'hidden' });
          }
        }
        assertClean(problems);
      } finally {
        await context.close();
      }
    });
  }

  it('desktop: the heart rate clear of the name, each place clear of the open quest list',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'desktop');
       const mouse = HANDS.desktop;
       try {
         await startDay(page, server.url, mouse);
         const box = (path) => page.locator(byPath(path)).boundingBox();
         const apart = (a, b) => a.x + a.width <= b.x || b.x + b.width <= a.x ||
             a.y + a.height <= b.y || b.y + b.height <= a.y;
         const heart = await box('Canvas/HeartRate');
         for (const path of ['Canvas/HUD/NameText', 'Canvas/HUD']) {
           const other = await box(path);
           assert.ok(apart(heart, other),
                     `the heart rate ${JSON.stringify(heart)} lies over ${path} ${JSON.stringify(other)}`);
         }
         assert.equal(await page.locator(QUEST_PANEL).evaluate(
             (el) => el.classList.contains('lx-collapsed')), false, 'the quest list is open');
         for (const place of PLACES) {
           const panelPath = `Canvas/Places/${place}Panel`;
           await mouse.press(page, MENU_BUTTON);
           await mouse.press(page, byPath(`Canvas/PlacesMenu/List/${place}Button`));
           await page.locator(byPath(panelPath)).waitFor({ state: 'visible' });
           const panel = await box(panelPath);
           const quests = await box('Canvas/QuestPanel');
           assert.ok(apart(panel, quests),
                     `the ${place} panel ${JSON.stringify(panel)} lies over the quest list ${JSON.stringify(quests)}`);
           assert.deepEqual(await covered(page, [...IN_SIGHT, 'Canvas/PlacesMenu/MenuButton']), [],
                            `the ${place} panel open`);
           assert.deepEqual((await panelButtons(page, panelPath)).faults, []);
           if (place === 'Canteen') await screenshot(page, 'in-sight-1280x800', 'place-Canteen');
           if (place !== PLACES[PLACES.length - 1]) {
             await mouse.press(page, byPath(`${panelPath}/CloseButton`));
           }
         }
         assertClean(problems);
       } finally {
         await context.close();
       }
     });

  for (const screen of SCREENS) {
    it(`${screen}: the fact card lies over the quiz's result, clear of the status, under the talk`,
       { timeout: TEST_TIMEOUT }, async () => {
         const { context, page, problems } = await openPage(browser, screen);
         const { width, height } = page.viewportSize();
         try {
           await startDay(page, server.url);
           await openPlace(page, 'School');
           const quiz = page.locator(byPath('Canvas/Quiz'));
           const fact = page.locator(byPath('Canvas/QuizFact'));
           await hands.press(page, byPath('Canvas/Places/SchoolPanel/QuizButton'));
           await quiz.waitFor({ state: 'visible' });
           // Every option whole on the screen, the quiz scrolled to it where it must be.
           const options = await panelButtons(page, 'Canvas/Quiz');
           assert.ok(options.count >= 2, `the quiz shows ${options.count} options`);
           assert.deepEqual(options.faults, [], `the quiz's options at ${width}×${height}`);
           await hands.press(page, byPath('Canvas/Quiz/Option1'));
           await fact.waitFor({ state: 'visible' });
           // The result and the card at once: the card is read over it.
           assert.equal(await quiz.isVisible(), true, 'the quiz still shows its result');
           const both = await page.evaluate(() => {
             const box = (p) => document.querySelector(`[data-path="${p}"]`).getBoundingClientRect();
             const a = box('Canvas/Quiz');
             const b = box('Canvas/QuizFact');
             return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
           });
           assert.deepEqual(await covered(page, ['Canvas/QuizFact']), [],
                            `the card over the quiz (they ${both ? '' : 'do not '}overlap)`);
           await screenshot(page, `in-sight-${width}x${height}`, 'quiz-fact');
           await quiz.waitFor({ state: 'hidden', timeout: 20000 });
           // Kept once the quiz has gone, it leaves the clock, the places menu and the quest
           // list's toggle in reach, and the player goes on to the nurse.
           assert.equal(await fact.isVisible(), true, 'the card is kept');
           assert.deepEqual(await covered(page, ['Canvas/Clock', 'Canvas/PlacesMenu/MenuButton',
                                                 ...IN_SIGHT]), [], 'with the card kept');
           const toggleFree = await page.locator(QUEST_TOGGLE).evaluate((toggle) => {
             const r = toggle.getBoundingClientRect();
             const top = document.elementsFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)[0];
             return top === toggle || toggle.contains(top);
           });
           assert.equal(toggleFree, true, 'the quest list\'s toggle is on top');
           await hands.press(page, byPath('Canvas/Places/SchoolPanel/CloseButton'));
           await openPlace(page, 'Clinic');
           await hands.press(page, byPath('Canvas/Places/ClinicPanel/TalkButton'));
           const dialog = page.locator(byPath('Canvas/Dialog'));
           await dialog.waitFor({ state: 'visible' });
           assert.equal(await fact.isVisible(), true, 'the card is still kept');
           assert.deepEqual(await covered(page, ['Canvas/Dialog', 'Canvas/Dialog/NextButton']), [],
                            'the conversation over the kept card');
           await screenshot(page, `in-sight-${width}x${height}`, 'talk-over-fact');
           assertClean(problems);
         } finally {
           await context.close();
         }
       });
  }

  it('phone: the open quest list scrolls under its toggle, which stays where it was',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'phone');
       try {
         await startDay(page, server.url);
         await hands.press(page, QUEST_TOGGLE);
         await page.locator(byPath('Canvas/QuestPanel/QuestList/QuestRow1')).waitFor();
         const before = await page.locator(QUEST_TOGGLE).boundingBox();
         const panel = await page.locator(QUEST_PANEL).boundingBox();
         // A thumb drawn up the list scrolls it; the browser says when its glide has ended.
         await page.locator(QUEST_PANEL).evaluate((el) => {
           el.addEventListener('scrollend', () => { el.lxScrollEnded = true; });
         });
         const cdp = await context.newCDPSession(page);
         const x = panel.x + panel.width * 0.3;
         const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
           type, touchPoints: points.map((p) => ({ ...p, id: 3, radiusX: 8, radiusY: 8, force: 1 })),
         });
         await touch('touchStart', [{ x, y: panel.y + panel.height * 0.85 }]);
         for (let step = 1; step <= 10; step++) {
           await touch('touchMove', [{ x, y: panel.y + panel.height * (0.85 - 0.07 * step) }]);
         }
         await touch('touchEnd', []);
         await cdp.detach();
         // Until the list has come to rest: a tap on a gliding list only stops it.
         await page.waitForFunction((selector) => document.querySelector(selector).lxScrollEnded,
                                    QUEST_PANEL);
         assert.ok(await page.locator(QUEST_PANEL).evaluate((el) => el.scrollTop) > 20,
                   'the list scrolled');
         const after = await page.locator(QUEST_TOGGLE).boundingBox();
         assert.ok(Math.abs(after.y - before.y) < 1 && Math.abs(after.x - before.x) < 1,
                   `the toggle stays at ${JSON.stringify(before)}: ${JSON.stringify(after)}`);
         const onTop = await page.locator(QUEST_TOGGLE).evaluate((toggle) => {
           const r = toggle.getBoundingClientRect();
           const top = document.elementsFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)[0];
           return top === toggle || toggle.contains(top);
         });
         assert.equal(onTop, true, 'the toggle lies over the rows scrolled under it');
         await screenshot(page, 'in-sight-390x844', 'quests-scrolled');
         await hands.press(page, QUEST_TOGGLE);
         await page.locator(byPath('Canvas/QuestPanel/QuestList/QuestRow1')).waitFor({ state: 'hidden' });
         assertClean(problems);
       } finally {
         await context.close();
       }
     });
});
