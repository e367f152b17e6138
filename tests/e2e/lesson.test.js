// The library's lesson on a phone held upright (390×844), by touch only: playing, the picture
// takes the screen's width with its controls whole and uncovered beside the vitals' blood
// sugar (also at 360×640 and 390×720, and sideways at 844×390, where it fits the height);
// leaving the library while it plays pauses it and says so, and coming back plays it on from
// there.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const { SCENE_MS, HANDS, assertClean, readOpeningTalk, startWithName, tapHintsAway } =
    require('./play');
const { axeViolations } = require('./axe');

const TEST_TIMEOUT = 150000;
const PANEL = 'Canvas/Places/LibraryPanel';
const CONTROLS = `${PANEL}/VideoControls`;
const VIDEO = `${byPath(`${PANEL}/Video`)} video`;
const TOAST = 'Canvas/QuestNews/QuestToast/Text';
const PAUSED = /^⏸ Video dijeda di 0:(\d\d)\. Kembali ke perpustakaan untuk melanjutkan\.$/;
// What the student needs while the lesson plays, each whole and under no other element.
const IN_REACH = {
  'the pause button': byPath(`${CONTROLS}/PauseButton`),
  'the rewind button': byPath(`${CONTROLS}/StopButton`),
  'the time': byPath(`${CONTROLS}/CurrentTime`),
  'the bar': `${byPath(`${CONTROLS}/ProgressBar`)} input`,
  'the length': byPath(`${CONTROLS}/Duration`),
  'the close button': byPath(`${PANEL}/CloseButton`),
  'the blood sugar': byPath('Canvas/Vitals/BloodSugar'),
};
const SCREENS = [
  { name: '390x844', width: 390, height: 844, fullWidth: true },
  { name: '360x640', width: 360, height: 640, fullWidth: true },
  { name: '390x720', width: 390, height: 720, fullWidth: true },
  { name: '844x390', width: 844, height: 390, fullWidth: false },
];

describe('the lesson video on a phone', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  it('plays across the screen, pauses when the student leaves and goes on on return',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'phone');
       const cdp = await context.newCDPSession(page);
       const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
         type, touchPoints: points.map((p) => ({ ...p, id: 7, radiusX: 8, radiusY: 8, force: 1 })),
       });
       // A fingertip on the middle of what selector shows, then lifted (a panel that scrolls is
       // scrolled to it first, as a thumb would).
       const tap = async (selector) => {
         await page.locator(selector).scrollIntoViewIfNeeded();
         const box = await page.locator(selector).boundingBox();
         assert.ok(box, `${selector} is on the screen`);
         await touch('touchStart', [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }]);
         await touch('touchEnd', []);
       };
       const openLibrary = async () => {
         await tap(byPath('Canvas/PlacesMenu/MenuButton'));
         await page.locator(byPath('Canvas/PlacesMenu/List')).waitFor({ state: 'visible' });
         await tap(byPath('Canvas/PlacesMenu/List/LibraryButton'));
         await page.locator(byPath(PANEL)).waitFor({ state: 'visible' });
       };
       const played = () => page.locator(VIDEO).evaluate((v) => ({
         time: v.currentTime, paused: v.paused,
       }));
       // The box of each of IN_REACH against the screen, and what lies at its middle.
       const reach = () => page.evaluate((targets) => {
         const found = {};
         for (const [what, selector] of Object.entries(targets)) {
           const el = document.querySelector(selector);
           const box = el && el.getBoundingClientRect();
           const top = box && document.elementFromPoint(box.x + box.width / 2,
                                                        box.y + box.height / 2);
           found[what] = box && {
             x: box.x, y: box.y, right: box.right, bottom: box.bottom,
             // A text lets taps through to its panel: the panel under it is no cover.
             uncovered: !!top && (el.contains(top) ||
                                  (top.contains(el) && top !== document.body &&
                                   top !== document.documentElement)),
           };
         }
         return found;
       }, IN_REACH);
       try {
         page.setDefaultTimeout(SCENE_MS);
         await loadGame(page, server.url);
         await startWithName(page, HANDS.phone, 'Ana');
         await readOpeningTalk(page, HANDS.phone);
         await tapHintsAway(page, HANDS.phone);
         await openLibrary();
         assert.equal(await eventually(() => objectText(page, `${CONTROLS}/Duration`),
                                       (t) => t === '00:36', SCENE_MS), '00:36');
         await tap(byPath(`${CONTROLS}/PlayButton`));
         const started = await eventually(played, (p) => !p.paused && p.time > 1, 15000);
         assert.ok(!started.paused && started.time > 1, `the lesson plays: ${JSON.stringify(started)}`);

         for (const screen of SCREENS) {
           await page.setViewportSize({ width: screen.width, height: screen.height });
           // The layout follows the new size within a frame or two: wait for the picture's box.
           const fits = (box) => box && box.x >= -0.5 && box.y >= -0.5 &&
               box.x + box.width <= screen.width + 0.5 && box.y + box.height <= screen.height + 0.5 &&
               (!screen.fullWidth || Math.abs(box.width - screen.width) <= 3);
           const picture = await eventually(() => page.locator(VIDEO).boundingBox(), fits, SCENE_MS);
           assert.ok(fits(picture),
                     `${screen.name}: the picture ${JSON.stringify(picture)} ` +
                         (screen.fullWidth ? 'spans the screen' : 'fits the screen'));
           if (!screen.fullWidth) {
             assert.ok(picture.height >= screen.height * 0.5,
                       `${screen.name}: the picture takes the height: ${JSON.stringify(picture)}`);
           }
           const found = await reach();
           for (const [what, box] of Object.entries(found)) {
             assert.ok(box, `${screen.name}: ${what} is on the page`);
             assert.ok(box.x >= -0.5 && box.y >= -0.5 && box.right <= screen.width + 0.5 &&
                           box.bottom <= screen.height + 0.5,
                       `${screen.name}: ${what} is whole on the screen: ${JSON.stringify(box)}`);
             assert.ok(box.uncovered, `${screen.name}: ${what} is under another element`);
           }
           await screenshot(page, 'phone', `lesson-${screen.name}`);
         }
         await page.setViewportSize({ width: 390, height: 844 });
         const violations = await axeViolations(page);
         assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.join(' ')}`), [],
                          'axe finds nothing wrong with the lesson across the screen');

         // Leaving while it plays: the lesson stands and the toast says where.
         await tap(byPath(`${PANEL}/CloseButton`));
         await page.locator(byPath(PANEL)).waitFor({ state: 'hidden' });
         const told = await eventually(() => objectText(page, TOAST), (t) => PAUSED.test(t || ''),
                                       SCENE_MS);
         assert.match(told, PAUSED);
         await page.locator(byPath('Canvas/QuestNews/QuestToast')).evaluate(
             (el) => Promise.all(el.getAnimations().map((a) => a.finished)));
         const left = await eventually(played, (p) => p.paused, SCENE_MS);
         assert.equal(left.paused, true, 'the lesson pauses as the student leaves');
         assert.equal(Number(PAUSED.exec(told)[1]), Math.floor(left.time),
                      `the toast tells the time it was left at, ${left.time} s`);
         await screenshot(page, 'phone', 'lesson-left');

         // Back: on from where it was, not from the start.
         await openLibrary();
         const resumed = await eventually(played, (p) => !p.paused, SCENE_MS);
         assert.equal(resumed.paused, false, 'the lesson plays on as the student comes back');
         assert.ok(resumed.time >= left.time - 0.05 && resumed.time < left.time + 3,
                   `it goes on from ${left.time} s, not from the start: ${resumed.time} s`);
         const onward = await eventually(played, (p) => p.time > left.time + 1, SCENE_MS);
         assert.ok(onward.time > left.time + 1, `it plays on: ${onward.time} s`);
         // Paused part-way by the student, the lesson keeps the screen's width.
         await tap(byPath(`${CONTROLS}/PauseButton`));
         const held = await eventually(played, (p) => p.paused, SCENE_MS);
         assert.equal(held.paused, true, 'the pause button pauses the lesson');
         const pausedBox = await page.locator(VIDEO).boundingBox();
         assert.ok(Math.abs(pausedBox.width - 390) <= 3 && pausedBox.x >= -0.5,
                   `paused part-way, the picture still spans the screen: ${JSON.stringify(pausedBox)}`);
         await page.locator(byPath(`${CONTROLS}/PlayButton`)).waitFor({ state: 'visible' });
         assertClean(problems);
       } finally {
         await cdp.detach();
         await context.close();
       }
     });
});
