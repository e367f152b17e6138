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
const { SCENE_MS, HANDS, assertClean, readOpeningTalk, startWithName } = require('./play');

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

// For a suite: a phone page with the game and the world's script loaded, handed to take; all of
// it closed after the suite.
function useWorldPage(take) {
  let server;
  let browser;
  let session;
  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
    session = await openPage(browser, 'phone');
    session.page.setDefaultTimeout(SCENE_MS);
    await loadGame(session.page, server.url);
    // Its script comes once the start screen is up.
    await session.page.waitForFunction(() => window.LarivexWorld !== undefined);
    await take(session);
  });
  after(async () => {
    if (session) await session.context.close();
    if (browser) await browser.close();
    if (server) await server.stop();
  });
}

describe('world renderer', () => {
  let session;
  let page;
  useWorldPage((opened) => {
    session = opened;
    page = opened.page;
  });

  it('draws nothing behind the start screen, and the yard once the day begins',
     { timeout: TEST_TIMEOUT }, async () => {
       const onStart = await growth(page, 1000);
       assert.ok(onStart.frames >= 10, `the game ran ${onStart.frames} frames in a second`);
       assert.equal(onStart.last.covered, true);
       assert.equal(onStart.last.draws, 0, 'frames drawn behind the start screen');
       assert.equal(await page.locator('#world').evaluate((el) => getComputedStyle(el).visibility),
                    'hidden');

       // What the yard held when its first frame was drawn.
       await page.evaluate(() => {
         const world = window.LarivexWorld;
         const frame = world.frame;
         world.frame = function (state) {
           frame.call(world, state);
           if (window.firstDrawnYard === undefined && world.stats().draws > 0) {
             window.firstDrawnYard = world.stats().triangles;
           }
         };
       });
       await startWithName(page, hands, 'Ana');
       const drawing = await eventually(() => stats(page), (s) => s.draws > 0, SCENE_MS);
       assert.equal(drawing.covered, false);
       assert.ok(drawing.draws > 0, 'the yard was never drawn');
       assert.ok(drawing.drawCalls >= 1 && drawing.drawCalls <= 4,
                 `${drawing.drawCalls} draw calls for one frame`);
       // Built in slices, but drawn only once it is whole.
       assert.ok(drawing.triangles > 0, 'the day has no yard');
       assert.equal(await page.evaluate(() => window.firstDrawnYard), drawing.triangles,
                    'the first frame drew a yard still being built');
       // Shown once the renderer is done with that frame, a few frames later.
       assert.equal(await eventually(
           () => page.locator('#world').evaluate((el) => getComputedStyle(el).visibility),
           (visibility) => visibility === 'visible', SCENE_MS), 'visible');
       // The day and the student stand while the opening talk is open: read it for the rest.
       await readOpeningTalk(page, hands);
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

// A phone too slow for the start level: on a fresh page, so the scale starts where the renderer
// chose it whatever the machine's load did to an earlier day's.
describe('world renderer on a slow phone', () => {
  let session;
  let page;
  useWorldPage((opened) => {
    session = opened;
    page = opened.page;
  });

  it('steps its resolution down while frames run late, resizing between frames',
     { timeout: TEST_TIMEOUT }, async () => {
       // Each frame made 30 ms late; after each drawn one, the scale it judged and the canvas's
       // width; and each later setting of the canvas's size, whether it came inside a frame.
       await page.evaluate(() => {
         const world = window.LarivexWorld;
         const canvas = document.getElementById('world');
         window.realFrame = world.frame;
         window.scaleSteps = [];
         window.resizes = [];
         let inFrame = false;
         const drawn = () => world.stats().draws > 0;
         for (const side of ['width', 'height']) {
           const real = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
           Object.defineProperty(canvas, side, {
             configurable: true,
             get() { return real.get.call(this); },
             set(value) {
               if (drawn()) window.resizes.push({ side, inFrame });
               real.set.call(this, value);
             },
           });
         }
         world.frame = function (state) {
           const late = performance.now() + 30;
           while (performance.now() < late) { /* a slow phone */ }
           inFrame = true;
           try {
             window.realFrame.call(world, state);
           } finally {
             inFrame = false;
           }
           if (drawn()) {
             window.scaleSteps.push({ width: canvas.width, ratio: world.stats().pixelRatio });
           }
         };
       });
       let steps;
       try {
         await startWithName(page, hands, 'Ana');
         await readOpeningTalk(page, hands);
         steps = await hands.walk(page, 'forward', () => eventually(
             () => page.evaluate(() => window.scaleSteps),
             (list) => list.length > 2 && list[list.length - 1].width < list[0].width,
             SCENE_MS));
       } finally {
         await page.evaluate(() => {
           window.LarivexWorld.frame = window.realFrame;
           const canvas = document.getElementById('world');
           delete canvas.width;
           delete canvas.height;
         });
       }
       assert.ok(steps.length > 2, `${steps.length} frames drawn`);
       const first = steps[0];
       const last = steps[steps.length - 1];
       assert.ok(last.ratio < first.ratio, `the scale stayed at ${first.ratio}`);
       const cssWidth = await page.locator('#world').evaluate((el) => el.clientWidth);
       assert.equal(last.width, Math.max(1, Math.round(cssWidth * last.ratio)));
       // The drawing buffer was reallocated between frames, never inside one.
       const resizes = await page.evaluate(() => window.resizes);
       assert.ok(resizes.length >= 2, 'the canvas was never resized');
       assert.deepEqual(resizes.filter((r) => r.inFrame), [], 'resized inside a frame');
       assertClean(session.problems);
     });

});

// A renderer slower than a frame over its first-time work: the canvas shows the first frame
// drawn on it only once the renderer says that frame is done, or after a while if it never says.
describe('world renderer showing its first frame', () => {
  let session;
  let page;
  useWorldPage((opened) => {
    session = opened;
    page = opened.page;
  });

  it('keeps the canvas hidden while its first frame is not done, for a while at most',
     { timeout: TEST_TIMEOUT }, async () => {
       // The renderer never reports its work done; each frame after the first drawn one notes
       // whether the canvas shows.
       await page.evaluate(() => {
         const context = WebGL2RenderingContext.prototype;
         const real = context.getSyncParameter;
         window.fenceAsked = 0;
         context.getSyncParameter = function (sync, name) {
           if (name !== this.SYNC_STATUS) return real.call(this, sync, name);
           window.fenceAsked++;
           return this.UNSIGNALED;
         };
         const world = window.LarivexWorld;
         const frame = world.frame;
         const canvas = document.getElementById('world');
         window.afterFirstDraw = [];
         world.frame = function (state) {
           frame.call(world, state);
           if (world.stats().draws > 0) {
             window.afterFirstDraw.push(getComputedStyle(canvas).visibility === 'visible');
           }
         };
       });
       await startWithName(page, hands, 'Ana');
       const shown = await eventually(() => page.evaluate(() => window.afterFirstDraw),
                                      (list) => list.includes(true), SCENE_MS);
       const hiddenFrames = shown.indexOf(true);
       assert.ok(await page.evaluate(() => window.fenceAsked) > 0, 'the renderer was never asked');
       assert.ok(hiddenFrames >= 20, `shown ${hiddenFrames} frames after its first frame`);
       assert.ok(hiddenFrames <= 40, `hidden for ${hiddenFrames} frames`);
       assertClean(session.problems);
     });
});

// The yard is built in slices of a few milliseconds, in idle time while the start screen covers
// the canvas; here at 4x CPU throttling so the slices cut it in many places.
describe('world renderer building a yard', () => {
  let session;
  let page;

  // A fence far out, and trees in rows beyond the school field (where they would change it).
  const FENCE = { look: 'fence', cx: 0, cy: 0.6, cz: -90, sx: 40, sy: 1.2, sz: 0.2 };
  const trees = (count) => Array.from({ length: count }, (unused, i) => (
    { look: 'tree', cx: -60 + (i % 30) * 4, cy: 3, cz: 24 + Math.floor(i / 30) * 4,
      sx: 1, sy: 6, sz: 1 }));

  function init(boxes) {
    return page.evaluate((list) => window.LarivexWorld.init(document.getElementById('world'), list),
                         boxes);
  }

  // The yard's triangles once it is built from `boxes`.
  async function build(boxes) {
    assert.equal(await init(boxes), true);
    return (await eventually(() => stats(page), (s) => s.triangles > 0, SCENE_MS)).triangles;
  }

  useWorldPage(async (opened) => {
    session = opened;
    page = opened.page;
    const cdp = await session.context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  });

  it('builds every piece whatever the slices, and only the latest scene\'s yard',
     { timeout: TEST_TIMEOUT }, async () => {
       const fenceOnly = await build([FENCE]);
       const oneTree = await build([FENCE, ...trees(1)]) - fenceOnly;
       assert.ok(oneTree > 0, 'a tree added no triangles');
       const many = 600;
       assert.equal(await build([FENCE, ...trees(many)]) - fenceOnly, many * oneTree,
                    'a yard built in many slices lost or doubled pieces');

       // A new scene while the last one's yard is half built: its own yard, nothing of the other.
       // (A timer set after init's comes after the first slice of its build.)
       await page.evaluate((list) => {
         window.LarivexWorld.init(document.getElementById('world'), list);
         return new Promise((resolve) => setTimeout(resolve, 0));
       }, [FENCE, ...trees(many)]);
       assert.equal((await stats(page)).triangles, 0, 'the yard was there before it was built');
       assert.equal(await build([FENCE, ...trees(1)]), fenceOnly + oneTree);
       assertClean(session.problems);
     });

  it('hides a canvas it takes until a frame is drawn on it', { timeout: TEST_TIMEOUT },
     async () => {
       // As the page shows a canvas, it waits for what is drawn on it: one that shows from the
       // start would have the page wait for the renderer's first-time work.
       const visibility = await page.evaluate((list) => {
         const other = document.createElement('canvas');
         document.body.appendChild(other);
         try {
           window.LarivexWorld.init(other, list);
           return getComputedStyle(other).visibility;
         } finally {
           window.LarivexWorld.init(document.getElementById('world'), list);
           other.remove();
         }
       }, [FENCE]);
       assert.equal(visibility, 'hidden');
       assertClean(session.problems);
     });
});
