// A student's first steps, by touch on a phone and by mouse on a desktop: after the opening talk
// the three hints come one at a time and are tapped away, the joystick's words on a touch
// screen and the keys' elsewhere; a vital's name tapped says what it means, in a status line a
// screen reader hears; the line under the clock says the school day's period and what to do. Opened again on the same device the game shows no hint.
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
const MEANING = 'Canvas/Vitals/Meaning';
const HEART_MEANING = 'Canvas/HeartRate/Meaning';

async function readTalkToItsEnd(page, hands) {
  const dialog = page.locator(DIALOG);
  await dialog.waitFor({ state: 'visible' });
  for (let taps = 0; taps < 20 && await dialog.isVisible(); taps++) {
    await hands.press(page, byPath('Canvas/Dialog/NextButton'));
  }
  await dialog.waitFor({ state: 'hidden' });
}

// The live-region attributes of an object's element.
function liveRegion(page, objectPath) {
  return page.locator(byPath(objectPath)).evaluate((el) => ({
    role: el.getAttribute('role'), live: el.getAttribute('aria-live'),
  }));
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
         // Breakfast, or, on a slow machine past ten to seven, the bell after it.
         assert.match(await objectText(page, NEXT_STEP),
                      /^(🍳 Sarapan \(06\.00–07\.00\): |Berikutnya 07\.00: 🔔 Masuk)/);

         // A vital's name tapped: its meaning under the vitals, said in a polite status line
         // that was there, empty, before the tap (one that appears with its words is not heard).
         const meaning = page.locator(byPath(MEANING));
         assert.deepEqual(await liveRegion(page, MEANING), { role: 'status', live: 'polite' });
         assert.equal(await objectText(page, MEANING), '');
         await hands.press(page, byPath('Canvas/Vitals/BloodSugar/Name'));
         await meaning.filter({ hasText: /^🩸 Gula darah/ }).waitFor({ state: 'visible' });
         assert.equal(await page.getByRole('status').filter({ hasText: /^🩸 Gula darah/ }).count(),
                      1, 'the meaning is a status line');
         assert.deepEqual(await liveRegion(page, MEANING), { role: 'status', live: 'polite' });
         await screenshot(page, 'phone', 'vital-meaning');
         await hands.press(page, byPath('Canvas/Vitals/BloodSugar/Name'));
         await eventually(() => objectText(page, MEANING), (text) => text === '', SCENE_MS);
         assert.equal(await objectText(page, MEANING), '');
         assert.deepEqual(await liveRegion(page, MEANING), { role: 'status', live: 'polite' });
         // The heart rate's meaning is a status line too.
         assert.deepEqual(await liveRegion(page, HEART_MEANING), { role: 'status', live: 'polite' });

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
