// Accessibility in a real browser, on a phone (390×844, touch) and on a desktop: axe-core finds
// nothing to fault on the start screen, the day's HUD, the opening dialogue, each place's panel
// (opened through the places menu), the quiz and the end-of-day screen; the keyboard alone
// starts the game; a system that asks for reduced motion gets each dialogue line whole and no
// pulsing heart; and with the browser's font at twice its size the start screen still fits.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const {
  SCENE_MS, NAME_INPUT, START_BUTTON, HANDS, assertClean, overlap, settledStudent, startWithName,
  HINTS, tapHintsAway,
} = require('./play');
const { axeViolations } = require('./axe');

const TEST_TIMEOUT = 180000;
const MENU_BUTTON = byPath('Canvas/PlacesMenu/MenuButton');
const MENU_LIST = byPath('Canvas/PlacesMenu/List');
const DIALOG = 'Canvas/Dialog';
const PLACES = ['Canteen', 'Field', 'Library', 'Home', 'School', 'Clinic'];

function describeViolations(violations) {
  return violations.map((v) => `  ${v.id} (${v.impact}): ${v.help}\n` +
                               v.nodes.map((node) => `      ${node}`).join('\n')).join('\n');
}

async function readDialogToItsEnd(page, hands) {
  const dialog = page.locator(byPath(DIALOG));
  for (let tap = 0; tap < 20 && await dialog.isVisible(); tap++) {
    await hands.press(page, byPath(`${DIALOG}/NextButton`));
  }
  await dialog.waitFor({ state: 'hidden' });
}

function inside(box, screen) {
  return box && box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width + 0.5 &&
      box.y + box.height <= screen.height + 0.5;
}

describe('accessibility in the browser', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  for (const viewportName of Object.keys(HANDS)) {
    const hands = HANDS[viewportName];

    it(`${viewportName}: axe finds no violation on any screen of the day`,
       { timeout: TEST_TIMEOUT }, async () => {
         const { context, page, problems } = await openPage(browser, viewportName);
         const found = [];
         const check = async (screenName) => {
           // A panel that has just opened may still be fading in; axe reads colours as shown.
           await page.waitForTimeout(400);
           const violations = await axeViolations(page);
           if (violations.length > 0) {
             await screenshot(page, `a11y-${viewportName}`, screenName);
             found.push(`${screenName}:\n${describeViolations(violations)}`);
           }
         };
         try {
           page.setDefaultTimeout(SCENE_MS);
           await loadGame(page, server.url);
           await check('start');
           await startWithName(page, hands, 'Ana');
           await page.locator(byPath(DIALOG)).waitFor({ state: 'visible' });
           await check('dialog');
           await readDialogToItsEnd(page, hands);
           await page.locator(byPath(HINTS[0])).waitFor({ state: 'visible' });
           await check('first-hint');
           await tapHintsAway(page, hands);
           // A vital's meaning, and the line on what to do next, on screen.
           await hands.press(page, byPath('Canvas/Vitals/Calories/Name'));
           await page.getByRole('status').filter({ hasText: /^🔋 Energi/ })
               .waitFor({ state: 'visible' });
           await page.locator(byPath('Canvas/Clock/NextStep')).waitFor({ state: 'visible' });
           await check('day');
           // The quest list's fold is said with the list's name, not as any panel's.
           assert.equal(await page.getByRole('button', {
             name: 'Tampilkan atau sembunyikan Misi Hari Ini', exact: true,
           }).count(), 1, 'the quest list toggle is named after the list');

           for (const place of PLACES) {
             const panel = page.locator(byPath(`Canvas/Places/${place}Panel`));
             await hands.press(page, MENU_BUTTON);
             await page.locator(MENU_LIST).waitFor({ state: 'visible' });
             if (place === PLACES[0]) await check('places-menu');
             await hands.press(page, byPath(`Canvas/PlacesMenu/List/${place}Button`));
             await panel.waitFor({ state: 'visible' });
             await check(`place-${place}`);
             if (place === 'School') {
               const quiz = page.locator(byPath('Canvas/Quiz'));
               await hands.press(page, byPath('Canvas/Places/SchoolPanel/QuizButton'));
               await quiz.waitFor({ state: 'visible' });
               await check('quiz');
               await hands.press(page, byPath('Canvas/Quiz/Option3'));
               await quiz.waitFor({ state: 'hidden', timeout: 20000 });
               await check('quiz-fact');
               await hands.press(page, byPath('Canvas/QuizFact/CloseButton'));
             }
             if (place === 'Home') continue;  // its button ends the day: last
             await hands.press(page, byPath(`Canvas/Places/${place}Panel/CloseButton`));
             await panel.waitFor({ state: 'hidden' });
           }

           await hands.press(page, MENU_BUTTON);
           await hands.press(page, byPath('Canvas/PlacesMenu/List/HomeButton'));
           await hands.press(page, byPath('Canvas/Places/HomePanel/EndDayButton'));
           await page.locator(byPath('Canvas/EndOfDay')).waitFor({ state: 'visible' });
           await check('end-of-day');
           assert.deepEqual(found, [], `axe found violations:\n${found.join('\n')}`);
           assertClean(problems);
         } finally {
           await context.close();
         }
       });
  }

  it('desktop: the keyboard alone fills in the name and starts the day',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'desktop');
       try {
         page.setDefaultTimeout(SCENE_MS);
         await loadGame(page, server.url);
         const input = page.locator(NAME_INPUT);
         for (let tab = 0; tab < 10 && !(await input.evaluate((el) => el === document.activeElement));
              tab++) {
           await page.keyboard.press('Tab');
         }
         assert.ok(await input.evaluate((el) => el === document.activeElement),
                   'Tab reaches the name field');
         // Its focus ring shows: a visible outline.
         const ring = await input.evaluate((el) => {
           const style = getComputedStyle(el);
           return { style: style.outlineStyle, width: parseFloat(style.outlineWidth) };
         });
         assert.notEqual(ring.style, 'none', 'the focused field shows an outline');
         assert.ok(ring.width >= 2, `the outline is ${ring.width}px wide`);
         await page.keyboard.type('Budi');
         await page.keyboard.press('Tab');
         const focused = await page.evaluate(() => document.activeElement.dataset.path);
         assert.equal(focused, 'Canvas/StartPanel/StartButton', 'Tab goes on to "Mulai"');
         await page.keyboard.press('Enter');
         const name = await eventually(() => objectText(page, 'Canvas/HUD/NameText'),
                                       (text) => text !== null, SCENE_MS);
         assert.equal(name, 'Nama: Budi');
         assertClean(problems);
       } finally {
         await context.close();
       }
     });

  for (const viewportName of Object.keys(HANDS)) {
    it(`${viewportName}: reduced motion shows each dialogue line whole at once, the heart still`,
       { timeout: TEST_TIMEOUT }, async () => {
         const { context, page, problems } =
             await openPage(browser, viewportName, { reducedMotion: 'reduce' });
         try {
           page.setDefaultTimeout(SCENE_MS);
           await loadGame(page, server.url);
           await startWithName(page, HANDS[viewportName], 'Ana');
           await page.locator(byPath(DIALOG)).waitFor({ state: 'visible' });
           // Read at once, every line of the talk: nothing of it is held back.
           const held = () => page.locator(`${byPath(`${DIALOG}/Line`)}`).evaluate((el) => {
             const rest = el.querySelector('.lx-untyped');
             return rest ? rest.textContent : '';
           });
           const first = await objectText(page, `${DIALOG}/Line`);
           assert.ok(first && first.length > 10, `the first line is there whole: "${first}"`);
           assert.equal(await held(), '');
           await HANDS[viewportName].press(page, byPath(`${DIALOG}/NextButton`));
           const second = await eventually(() => objectText(page, `${DIALOG}/Line`),
                                           (text) => text !== first, SCENE_MS);
           assert.notEqual(second, first, 'one tap goes on to the next line');
           assert.equal(await held(), '', 'the next line is whole at once too');
           // The heart stands with the day while the talk is open: on once it is read.
           await readDialogToItsEnd(page, HANDS[viewportName]);
           // The game beats the heart by its scale; the page holds it still, and animates nothing.
           const looks = [];
           for (let sample = 0; sample < 6; sample++) {
             looks.push(await page.evaluate(() => {
               const icon = document.querySelector('.heart-icon');
               const beating = icon.style.transform;
               const animated = Array.from(document.querySelectorAll('*')).filter(
                   (node) => getComputedStyle(node).animationName !== 'none').length;
               return { beating, shown: getComputedStyle(icon).transform, animated };
             }));
             await page.waitForTimeout(150);
           }
           assert.ok(looks.some((look) => look.beating !== ''),
                     'the game still sends the beat, which the page must hold still');
           for (const look of looks) {
             assert.equal(look.shown, 'none', `the heart holds still: ${JSON.stringify(looks)}`);
             assert.equal(look.animated, 0, 'nothing on the page is animated');
           }
           assertClean(problems);
         } finally {
           await context.close();
         }
       });
  }

  it('phone: with the browser font at 200% the start screen fits and starts the day',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'phone');
       try {
         page.setDefaultTimeout(SCENE_MS);
         const cdp = await context.newCDPSession(page);
         await cdp.send('Page.enable');
         await cdp.send('Page.setFontSizes', { fontSizes: { standard: 32, fixed: 26 } });
         await loadGame(page, server.url);
         const rootSize = await page.evaluate(
             () => parseFloat(getComputedStyle(document.documentElement).fontSize));
         // 17px at the browser's usual 16px: twice that at twice the size.
         assert.equal(rootSize, 34, 'the page follows the browser\'s font size');
         const screen = page.viewportSize();
         await screenshot(page, 'a11y-phone-font200', 'start');
         for (const [what, selector] of [['the name field', NAME_INPUT],
                                         ['"Mulai"', START_BUTTON]]) {
           const box = await page.locator(selector).boundingBox();
           assert.ok(inside(box, screen),
                     `${what} lies within the screen: ${JSON.stringify(box)}`);
         }
         const label = await page.locator(byPath('Canvas/StartPanel/StartButton/Label'))
                           .evaluate((el) => parseFloat(getComputedStyle(el).fontSize));
         assert.ok(label >= 28, `"Mulai" grew with the font: ${label}px`);
         await startWithName(page, HANDS.phone, 'Ana');
         await screenshot(page, 'a11y-phone-font200', 'day');
         for (const selector of ['.hud', '.clock-panel', '#lx-touch .lx-stick']) {
           const box = await page.locator(selector).boundingBox();
           assert.ok(inside(box, screen), `${selector} lies within the screen: ${JSON.stringify(box)}`);
         }
         // The conversation is read at nearly the whole of the browser's size (34px would be
         // all of it), though the status panels around it grow less; it fits the screen and its
         // button stays clear of the thumb controls.
         const dialog = page.locator(byPath(DIALOG));
         await dialog.waitFor({ state: 'visible' });
         const lineSize = await page.locator(byPath(`${DIALOG}/Line`)).evaluate(
             (el) => parseFloat(getComputedStyle(el).fontSize) * (el.currentCSSZoom || 1));
         assert.ok(lineSize >= 30 && lineSize <= 34, `the dialog's line is ${lineSize}px`);
         const next = await page.locator(byPath(`${DIALOG}/NextButton`)).boundingBox();
         const stick = await page.locator('#lx-touch .lx-stick').boundingBox();
         assert.ok(inside(await dialog.boundingBox(), screen), 'the dialog lies within the screen');
         assert.ok(next.y + next.height <= stick.y,
                   `"Lanjut" ends at ${next.y + next.height}, above the stick at ${stick.y}`);
         await readDialogToItsEnd(page, HANDS.phone);
         await tapHintsAway(page, HANDS.phone);
         // The status panels leave the student in sight and the stick free; each vital's name
         // and number shows whole, larger than at the usual size (12.75px there).
         const student = await settledStudent(page);
         for (const path of ['Canvas/HUD', 'Canvas/HeartRate', 'Canvas/Clock', 'Canvas/Vitals',
                             'Canvas/QuestPanel', 'Canvas/PlacesMenu']) {
           const box = await page.locator(byPath(path)).boundingBox();
           assert.ok(inside(box, screen) && !overlap(box, student) && !overlap(box, stick),
                     `${path} ${JSON.stringify(box)} lies on the screen, clear of the student ` +
                     `${JSON.stringify(student)} and the stick`);
         }
         // Nor do they lie over each other, even at their widest readings: the fastest heart
         // rate, a two-digit day and the longest phase, shown for one look and put back.
         const apart = await page.evaluate((paths) => {
           const at = (path) => document.querySelector(`[data-path="${path}"]`);
           const widest = [['Canvas/HeartRate/HeartRateText', '150 bpm'],
                           ['Canvas/Clock/DayText', 'Hari 10'], ['Canvas/Clock/PhaseText', 'Malam']];
           const kept = widest.map(([path, text]) => {
             const el = at(path);
             const children = Array.from(el.childNodes);
             el.textContent = text;
             return [el, children];
           });
           const boxes = paths.map((path) => [path, at(path).getBoundingClientRect()]);
           for (const [el, children] of kept) el.replaceChildren(...children);
           const crossing = [];
           for (let i = 0; i < boxes.length; i++) {
             for (let j = i + 1; j < boxes.length; j++) {
               const [a, boxA] = boxes[i];
               const [b, boxB] = boxes[j];
               if (boxA.left < boxB.right && boxB.left < boxA.right && boxA.top < boxB.bottom &&
                   boxB.top < boxA.bottom) crossing.push(`${a} and ${b}`);
             }
           }
           return crossing;
         }, ['Canvas/HUD', 'Canvas/HeartRate', 'Canvas/Clock', 'Canvas/Vitals', 'Canvas/QuestPanel',
             'Canvas/PlacesMenu']);
         assert.deepEqual(apart, [], 'status panels that lie over each other');
         for (const vital of ['Calories', 'BloodSugar', 'Stamina', 'Consistency']) {
           for (const part of ['Name', 'Value']) {
             const text = await page.locator(byPath(`Canvas/Vitals/${vital}/${part}`)).evaluate(
                 (el) => ({ size: parseFloat(getComputedStyle(el).fontSize),
                            cut: el.scrollWidth > el.clientWidth, text: el.textContent }));
             assert.ok(text.size >= 17 && !text.cut,
                       `${vital}'s ${part} "${text.text}": ${text.size}px, cut: ${text.cut}`);
           }
         }
         // The open quest list breaks a title between its words, never inside one.
         await HANDS.phone.press(page, `${byPath('Canvas/QuestPanel')} > .lx-collapse-toggle`);
         const title = page.locator(byPath('Canvas/QuestPanel/QuestList/QuestRow1/Title'));
         await title.waitFor({ state: 'visible' });
         await screenshot(page, 'a11y-phone-font200', 'quests');
         const { words, lines } = await title.evaluate((el) => {
           const range = document.createRange();
           range.selectNodeContents(el);
           const tops = new Set(Array.from(range.getClientRects(), (r) => Math.round(r.top)));
           return { words: el.textContent.trim().split(/\s+/).length, lines: tops.size };
         });
         assert.ok(lines <= words, `a ${words}-word quest title takes ${lines} lines`);
         await HANDS.phone.press(page, `${byPath('Canvas/QuestPanel')} > .lx-collapse-toggle`);
         // A place's panel stays usable: the canteen's first card can be eaten from where it is.
         await HANDS.phone.press(page, MENU_BUTTON);
         await HANDS.phone.press(page, byPath('Canvas/PlacesMenu/List/CanteenButton'));
         const canteen = page.locator(byPath('Canvas/Places/CanteenPanel'));
         await canteen.waitFor({ state: 'visible' });
         await screenshot(page, 'a11y-phone-font200', 'canteen');
         const panel = await canteen.boundingBox();
         const eat = await page.locator(
             byPath('Canvas/Places/CanteenPanel/Cards/CanteenFoodCard1/EatButton')).boundingBox();
         assert.ok(inside(panel, screen) && panel.y + panel.height <= stick.y,
                   `the canteen lies on the screen above the stick: ${JSON.stringify(panel)}`);
         assert.ok(eat && eat.y >= panel.y && eat.y + eat.height <= panel.y + panel.height,
                   `the first card's "Makan" shows in the panel: ${JSON.stringify(eat)}`);
         assertClean(problems);
       } finally {
         await context.close();
       }
     });
});
