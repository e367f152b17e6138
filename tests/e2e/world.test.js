// What the world's renderer costs a phone: nothing drawn behind the start screen, a frame
// drawn only when it would look different, and no frames at all while the page is hidden,
// with the day going on afterwards from where it stopped. Counted through the renderer's
// LarivexWorld.stats().
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const { startServer, launchBrowser, openPage, loadGame, eventually } = require('./harness');
const { SCENE_MS, HANDS, assertClean, startWithName } = require('./play');

const TEST_TIMEOUT = 45000;
const hands = HANDS.phone;
// Real seconds of one game day: the clock's time of day (0..1) advances by 1/DAY_SECONDS a second.
const DAY_SECONDS = JSON.parse(fs.readFileSync(
    path.join(__dirname, '..', '..', 'content', 'scenes', 'main.json'), 'utf8')).dayDuration;

function stats(page) {
  return page.evaluate(() => window.LarivexWorld.stats());
}

// The counts' growth over `ms` of real time.
async function growth(page, ms) {
  const first = await stats(page);
  await page.waitForTimeout(ms);
  const last = await stats(page);
  return { frames: last.frames - first.frames, draws: last.draws - first.draws, last };
}

// Makes the page look hidden (or shown again) to its scripts, as switching tabs does.
function setHidden(page, hidden) {
  return page.evaluate((isHidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => isHidden });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (isHidden ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
    return performance.now();
  }, hidden);
}

describe('world renderer', () => {
  let server;
  let browser;
  let session;
  let page;

  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
    session = await openPage(browser, 'phone');
    page = session.page;
    page.setDefaultTimeout(SCENE_MS);
    await loadGame(page, server.url);
    // Its script comes once the start screen is up.
    await page.waitForFunction(() => window.LarivexWorld !== undefined);
  });

  after(async () => {
    if (session) await session.context.close();
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  it('draws nothing behind the start screen, and the yard once the day begins',
     { timeout: TEST_TIMEOUT }, async () => {
       const onStart = await growth(page, 1000);
       assert.ok(onStart.frames >= 10, `the game ran ${onStart.frames} frames in a second`);
       assert.equal(onStart.last.covered, true);
       assert.equal(onStart.last.draws, 0, 'frames drawn behind the start screen');
       assert.equal(await page.locator('#world').evaluate((el) => getComputedStyle(el).visibility),
                    'hidden');

       await startWithName(page, hands, 'Ana');
       const drawing = await eventually(() => stats(page), (s) => s.draws > 0, SCENE_MS);
       assert.equal(drawing.covered, false);
       assert.ok(drawing.draws > 0, 'the yard was never drawn');
       assert.ok(drawing.drawCalls >= 1 && drawing.drawCalls <= 4,
                 `${drawing.drawCalls} draw calls for one frame`);
       assert.equal(await page.locator('#world').evaluate((el) => getComputedStyle(el).visibility),
                    'visible');
       assertClean(session.problems);
     });

  it('draws while the student walks and hardly at all while nothing moves',
     { timeout: TEST_TIMEOUT }, async () => {
       // The camera settles behind the student first.
       await eventually(() => growth(page, 500), (g) => g.draws === 0, SCENE_MS);
       const still = await growth(page, 1500);
       assert.ok(still.frames >= 15, `the game ran ${still.frames} frames`);
       // The light of the day moves too slowly to show in a second and a half.
       assert.ok(still.draws <= 3, `${still.draws} of ${still.frames} frames drawn standing still`);

       const walking = await hands.walk(page, 'forward', () => growth(page, 1500));
       assert.ok(walking.frames >= 15, `the game ran ${walking.frames} frames`);
       assert.ok(walking.draws >= walking.frames * 0.8,
                 `${walking.draws} of ${walking.frames} frames drawn while walking`);
       assertClean(session.problems);
     });

  it('runs no frames while the page is hidden and goes on from there when it is back',
     { timeout: TEST_TIMEOUT }, async () => {
       const hiddenAt = await setHidden(page, true);
       const atHide = await stats(page);
       await page.waitForTimeout(1500);
       const whileHidden = await stats(page);
       // A frame already under way when the page hid may still come.
       assert.ok(whileHidden.frames - atHide.frames <= 1,
                 `${whileHidden.frames - atHide.frames} frames while hidden`);
       assert.ok((whileHidden.time01 - atHide.time01) * DAY_SECONDS < 0.1,
                 'the day went on while the page was hidden');

       const shownAt = await setHidden(page, false);
       const back = await eventually(() => stats(page), (s) => s.frames >= whileHidden.frames + 20,
                                     SCENE_MS);
       const elapsed = (await page.evaluate(() => performance.now()) - shownAt) / 1000;
       const advanced = (back.time01 - whileHidden.time01) * DAY_SECONDS;
       assert.ok(back.frames >= whileHidden.frames + 20, 'the frames did not come back');
       assert.ok(advanced > 0, 'the day stood still after the page came back');
       // The first frame back is one frame of the day, not the time the page was away (the
       // 1.5 s hidden, or the longest step a slow frame may take).
       assert.ok(advanced <= elapsed + 0.04,
                 `the day went on ${advanced.toFixed(3)} s in ${elapsed.toFixed(3)} s since the` +
                 ` page came back (hidden ${((shownAt - hiddenAt) / 1000).toFixed(1)} s)`);
       assertClean(session.problems);
     });
});
