// The day's sound on a phone, by touch: nothing is started before the first tap; the opening
// talk's voice and a helping's sound play after it; the switch beside the pause silences them,
// says so to a screen reader, and is still off when the page is opened again, on the start
// screen and in the day, the voices muted.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const {
  SCENE_MS, HANDS, assertClean, readOpeningTalk, startWithName, tapHintsAway,
} = require('./play');

const TEST_TIMEOUT = 120000;
const SWITCH = 'Canvas/Clock/SoundButton';
const START_SWITCH = 'Canvas/StartPanel/SoundButton';
const CANTEEN = 'Canvas/Places/CanteenPanel';
const APPLE = `${CANTEEN}/Cards/CanteenFoodCard3`;
const CALORIES = 'Canvas/HUD/CalorieText';
const EATEN = 'content/sounds/makan.m4a';
const FIRST_VOICE = 'content/voices/pembuka-01.m4a';

const hands = HANDS.phone;

// Every medium the page starts, noted as play() is called: what, muted or not, and whether the
// player had touched the page (or pressed a key) by then.
function notePlays() {
  window.lxSound = { touched: false, plays: [] };
  const touched = () => { window.lxSound.touched = true; };
  window.addEventListener('pointerup', touched, true);
  window.addEventListener('keydown', touched, true);
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    window.lxSound.plays.push({
      src: this.getAttribute('src') || '', muted: this.muted, afterTouch: window.lxSound.touched,
    });
    return play.apply(this, arguments);
  };
}

function plays(page) {
  return page.evaluate(() => window.lxSound.plays);
}

// The plays of src once there are at least count of them.
async function playsOf(page, src, count = 1) {
  const of = async () => (await plays(page)).filter((p) => p.src === src);
  return eventually(of, (found) => found.length >= count, SCENE_MS);
}

async function theSwitch(page, at = SWITCH) {
  const button = page.locator(byPath(at));
  return { face: await objectText(page, `${at}/Label`), name: await button.getAttribute('aria-label') };
}

async function toggle(page, expected, at = SWITCH) {
  await hands.press(page, byPath(at));
  return eventually(() => theSwitch(page, at), (s) => s.face === expected.face, SCENE_MS);
}

const ON = { face: '🔊', name: 'Matikan suara' };
const OFF = { face: '🔇', name: 'Nyalakan suara' };

async function openCanteen(page) {
  await hands.press(page, byPath('Canvas/PlacesMenu/MenuButton'));
  await hands.press(page, byPath('Canvas/PlacesMenu/List/CanteenButton'));
  await page.locator(byPath(CANTEEN)).waitFor({ state: 'visible' });
}

// Eats an apple and waits for the header to count it: the game has taken the helping in.
async function eatAnApple(page) {
  const before = await objectText(page, CALORIES);
  await page.locator(byPath(`${APPLE}/EatButton`)).scrollIntoViewIfNeeded();
  await hands.press(page, byPath(`${APPLE}/EatButton`));
  const after = await eventually(() => objectText(page, CALORIES), (t) => t !== before, SCENE_MS);
  assert.notEqual(after, before, 'the apple is eaten');
}

describe('the day\'s sound', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  it('phone: nothing before the first tap, a switch that silences and is kept on the device',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'phone');
       await context.addInitScript(notePlays);
       try {
         page.setDefaultTimeout(SCENE_MS);
         page.on('dialog', (question) => question.accept().catch(() => {}));
         await loadGame(page, server.url);
         await page.evaluate(() => new Promise((done) => {
           requestAnimationFrame(() => requestAnimationFrame(done));
         }));
         assert.deepEqual(await plays(page), [], 'the start screen starts nothing');

         // The first tap is on the name field; the nurse's first line is heard after it.
         await startWithName(page, hands, 'Ana');
         const [voice] = await playsOf(page, FIRST_VOICE);
         assert.deepEqual(voice, { src: FIRST_VOICE, muted: false, afterTouch: true });
         await readOpeningTalk(page, hands);
         await tapHintsAway(page, hands);
         assert.deepEqual(await theSwitch(page), ON);

         // A helping is heard; switched off, the next is not, and the switch says what a tap
         // does now.
         await openCanteen(page);
         await eatAnApple(page);
         const [eaten] = await playsOf(page, EATEN);
         assert.deepEqual(eaten, { src: EATEN, muted: false, afterTouch: true });
         assert.deepEqual(await toggle(page, OFF), OFF);
         await screenshot(page, 'phone', 'sound-off');
         await eatAnApple(page);
         assert.equal((await playsOf(page, EATEN)).length, 1, 'no sound while switched off');
         assert.ok((await plays(page)).every((p) => p.afterTouch), 'nothing before the first tap');

         // Opened again on the same device: still off, on the start screen too, and the nurse's
         // voice is muted.
         await loadGame(page, server.url);
         assert.deepEqual(await plays(page), [], 'the start screen starts nothing');
         assert.deepEqual(await eventually(() => theSwitch(page, START_SWITCH),
                                           (s) => s.face === OFF.face, SCENE_MS), OFF);
         await screenshot(page, 'phone', 'start-sound-off');
         await startWithName(page, hands, 'Ana');
         assert.deepEqual(await theSwitch(page), OFF);
         const [muted] = await playsOf(page, FIRST_VOICE);
         assert.deepEqual(muted, { src: FIRST_VOICE, muted: true, afterTouch: true });
         await readOpeningTalk(page, hands);
         assert.deepEqual(await toggle(page, ON), ON);
         assertClean(problems);
       } finally {
         await context.close();
       }
     });
});
