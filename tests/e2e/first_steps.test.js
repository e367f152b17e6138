// A student's first steps, by touch on a phone and by mouse on a desktop: after the opening talk
// the three hints come one at a time and are tapped away, the joystick's words on a touch
// screen and the keys' elsewhere; a vital's name tapped says what it means; the line under the
// clock says what to do next. Opened again on the same device the game shows no hint.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, byPath, objectText, screenshot, eventually,
} = require('./harness');
const { SCENE_MS, HANDS, HINTS, assertClean, overlap, startWithName } = require('./play');

const TEST_TIMEOUT = 120000;
const DIALOG = byPath('Canvas/Dialog');
const WALK = 'Canvas/FirstSteps/WalkHint';
const NEXT_STEP = 'Canvas/Clock/NextStep';

async function readTalkToItsEnd(page, hands) {
  const dialog = page.locator(DIALOG);
  await dialog.waitFor({ state: 'visible' });
  for (let taps = 0; taps < 20 && await dialog.isVisible(); taps++) {
    await hands.press(page, byPath('Canvas/Dialog/NextButton'));
  }
  await dialog.waitFor({ state: 'hidden' });
}

function visible(page, objectPath) {
  return page.locator(byPath(objectPath)).isVisible();
}

describe('first steps', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  it('shows the hints once on a phone, tapped away, and none on the next visit',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'phone');
       const hands = HANDS.phone;
       try {
         page.setDefaultTimeout(SCENE_MS);
         // Leaving during a day asks first; the second visit leaves.
         page.on('dialog', (question) => question.accept().catch(() => {}));
         await loadGame(page, server.url);
         await startWithName(page, hands, 'Ana');
         assert.equal(await visible(page, WALK), false, 'no hint while the nurse talks');
         await readTalkToItsEnd(page, hands);

         const shots = ['hint-walk', 'hint-places', 'hint-vitals'];
         for (const [i, hint] of HINTS.entries()) {
           const card = page.locator(byPath(hint));
           await card.waitFor({ state: 'visible' });
           for (const other of HINTS.filter((h) => h !== hint)) {
             assert.equal(await visible(page, other), false, `${hint} shows alone`);
           }
           if (hint === WALK) {
             assert.equal(await visible(page, `${WALK}/Text`), true, 'the joystick is told');
             assert.equal(await visible(page, `${WALK}/KeysText`), false, 'not the keys');
             assert.match(await objectText(page, `${WALK}/Text`), /joystick/);
           }
           await screenshot(page, 'phone', shots[i]);
           await hands.press(page, byPath(`${hint}/OkeButton`));
           await card.waitFor({ state: 'hidden' });
         }

         // What to do next, under the clock.
         await page.locator(byPath(NEXT_STEP)).waitFor({ state: 'visible' });
         assert.match(await objectText(page, NEXT_STEP), /Sarapan/);

         // A vital's name tapped: its meaning under the vitals.
         const meaning = page.locator(byPath('Canvas/Vitals/Meaning'));
         assert.equal(await meaning.isVisible(), false);
         await hands.press(page, byPath('Canvas/Vitals/BloodSugar/Name'));
         await meaning.waitFor({ state: 'visible' });
         assert.match(await objectText(page, 'Canvas/Vitals/Meaning'), /^🩸 Gula darah/);
         await screenshot(page, 'phone', 'vital-meaning');
         await hands.press(page, byPath('Canvas/Vitals/BloodSugar/Name'));
         await meaning.waitFor({ state: 'hidden' });

         // The next visit on the same device: the talk again, and no hint after it.
         await loadGame(page, server.url);
         await startWithName(page, hands, 'Ana');
         await readTalkToItsEnd(page, hands);
         await page.locator(byPath(NEXT_STEP)).waitFor({ state: 'visible' });
         const shown = await eventually(
             async () => (await Promise.all(HINTS.map((h) => visible(page, h)))).some(Boolean),
             (any) => any, 1000);
         assert.equal(shown, false, 'no hint on the second visit');
         await screenshot(page, 'phone', 'second-visit');
         assertClean(problems);
       } finally {
         await context.close();
       }
     });

  it('tells the keys on a desktop without touch', { timeout: TEST_TIMEOUT }, async () => {
    const { context, page, problems } = await openPage(browser, 'desktop');
    const hands = HANDS.desktop;
    try {
      page.setDefaultTimeout(SCENE_MS);
      await loadGame(page, server.url);
      await startWithName(page, hands, 'Ana');
      await readTalkToItsEnd(page, hands);
      await page.locator(byPath(WALK)).waitFor({ state: 'visible' });
      assert.equal(await visible(page, `${WALK}/KeysText`), true, 'the keys are told');
      assert.equal(await visible(page, `${WALK}/Text`), false, 'not the joystick');
      assert.match(await objectText(page, `${WALK}/KeysText`), /W A S D/);
      await screenshot(page, 'desktop', 'hint-walk');
      for (const hint of HINTS) {
        await page.locator(byPath(hint)).waitFor({ state: 'visible' });
        await hands.press(page, byPath(`${hint}/OkeButton`));
        await page.locator(byPath(hint)).waitFor({ state: 'hidden' });
      }
      // The line on what to do next keeps clear of the vitals, which lie under the clock here.
      await page.locator(byPath(NEXT_STEP)).waitFor({ state: 'visible' });
      const line = await page.locator(byPath(NEXT_STEP)).boundingBox();
      for (const other of ['Canvas/Vitals', 'Canvas/HUD', 'Canvas/PlacesMenu']) {
        const box = await page.locator(byPath(other)).boundingBox();
        assert.ok(!overlap(line, box), `the next step ${JSON.stringify(line)} clear of ${other}`);
      }
      await screenshot(page, 'desktop', 'next-step');
      assertClean(problems);
    } finally {
      await context.close();
    }
  });
});
