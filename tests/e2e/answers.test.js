// Every action answers, on a phone by touch: "Mulai" with no name says why beside the field
// (in a status line a screen reader hears) until the student types, the keyboard's Enter
// starts the day, and "Makan" tells what was eaten in the day's toast while its card gives a
// little start, which stands still when the phone asks for less motion.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const {
  SCENE_MS, NAME_INPUT, START_BUTTON, HANDS, assertClean, readOpeningTalk, startWithName,
  tapHintsAway,
} = require('./play');

const TEST_TIMEOUT = 90000;
const REMINDER = 'Canvas/StartPanel/NameReminder';
const TOAST = 'Canvas/QuestNews/QuestToast';
const CANTEEN = 'Canvas/Places/CanteenPanel';
const APPLE = `${CANTEEN}/Cards/CanteenFoodCard3`;
const APPLE_TOLD = '🍽️ Apel: +58 kcal, gula darah naik pelan';

const hands = HANDS.phone;

function text(page, objectPath, accept) {
  return eventually(() => objectText(page, objectPath), accept, SCENE_MS);
}

// The nurse's opening talk tapped to its end, and the first day's hints after it.
async function finishOpeningTalk(page) {
  await readOpeningTalk(page, hands);
  await tapHintsAway(page, hands);
}

// Eats an apple from the canteen, reached by the places menu; returns the animation the card
// ran while it wore its start (watched from before the tap, so a short one is not missed).
async function eatAnApple(page) {
  await hands.press(page, byPath('Canvas/PlacesMenu/MenuButton'));
  await hands.press(page, byPath('Canvas/PlacesMenu/List/CanteenButton'));
  await page.locator(byPath(CANTEEN)).waitFor({ state: 'visible' });
  assert.equal(await objectText(page, `${APPLE}/Name`), 'Apel');
  await page.locator(byPath(APPLE)).evaluate((card) => {
    window.lxCardStart = null;
    new MutationObserver((changes, watch) => {
      if (!card.classList.contains('food-card-eaten')) return;
      window.lxCardStart = getComputedStyle(card).animationName;
      watch.disconnect();
    }).observe(card, { attributes: true, attributeFilter: ['class'] });
  });
  await hands.press(page, byPath(`${APPLE}/EatButton`));
  assert.equal(await text(page, `${TOAST}/Text`, (t) => t === APPLE_TOLD), APPLE_TOLD);
  assert.equal(await page.locator(byPath(TOAST)).isVisible(), true, 'the toast shows');
  const started = await eventually(() => page.evaluate(() => window.lxCardStart),
                                   (name) => name !== null, SCENE_MS);
  assert.notEqual(started, null, 'the card wore its start');
  const over = await eventually(
      () => page.locator(byPath(APPLE)).evaluate((el) => el.classList.contains('food-card-eaten')),
      (still) => !still, SCENE_MS);
  assert.equal(over, false, 'the start is over by itself');
  return started;
}

describe('every action answers', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  it('phone: "Mulai" without a name says why, Enter starts the day, "Makan" tells the meal',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'phone');
       try {
         page.setDefaultTimeout(SCENE_MS);
         await loadGame(page, server.url);
         const reminder = page.locator(byPath(REMINDER));
         assert.equal(await objectText(page, REMINDER), '');
         await hands.press(page, START_BUTTON);
         assert.equal(await text(page, REMINDER, (t) => t === 'Nama belum diisi!'),
                      'Nama belum diisi!');
         assert.equal(await reminder.isVisible(), true, 'the reminder shows');
         assert.deepEqual(await reminder.evaluate((el) => ({
           role: el.getAttribute('role'), live: el.getAttribute('aria-live'),
         })), { role: 'status', live: 'polite' }, 'a screen reader hears it');
         assert.equal(await page.locator(START_BUTTON).isVisible(), true);
         await screenshot(page, 'phone', 'start-no-name');

         await page.locator(NAME_INPUT).tap();
         await page.locator(NAME_INPUT).pressSequentially('Ana');
         assert.equal(await text(page, REMINDER, (t) => t === ''), '', 'typing takes it away');
         await page.keyboard.press('Enter');
         assert.equal(await text(page, 'Canvas/HUD/NameText', (t) => t !== null), 'Nama: Ana');

         await finishOpeningTalk(page);
         const started = await eatAnApple(page);
         assert.equal(started, 'lx-card-eaten', 'the card moves');
         await screenshot(page, 'phone', 'eaten-toast');
         assertClean(problems);
       } finally {
         await context.close();
       }
     });

  it('phone asking for less motion: the eaten card lights up without moving',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } =
           await openPage(browser, 'phone', { reducedMotion: 'reduce' });
       try {
         page.setDefaultTimeout(SCENE_MS);
         await loadGame(page, server.url);
         assert.equal(await startWithName(page, hands, 'Ana'), 'Nama: Ana');
         await finishOpeningTalk(page);
         assert.equal(await eatAnApple(page), 'none');
         assertClean(problems);
       } finally {
         await context.close();
       }
     });
});
