// The yard on a phone (390×844), played by touch: each place's name stands over its door and
// follows the camera, whole and clear of the game's boxes; "🗺️ Tempat" takes the student to the chosen
// door, the camera behind them; and with that wall behind the student, turning the camera
// round draws it in to the head, never into the wall, the student faded out.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const {
  SCENE_MS, NAME_INPUT, START_BUTTON, HANDS, assertClean, studentAt, tapHintsAway, walkUntil,
} = require('./play');

const TEST_TIMEOUT = 150000;
const hands = HANDS.phone;
const MENU_BUTTON = byPath('Canvas/PlacesMenu/MenuButton');
const MENU_LIST = byPath('Canvas/PlacesMenu/List');
const TITLES = ['Gedung Sekolah 🏫', 'Kantin Sekolah 🍱', 'Perpustakaan 📚', 'UKS 🩺', 'Rumah 🏠',
  'Lapangan Olahraga ⚽'];
// The canteen's block (scenes/main/World.cpp) and its door's zone (content/places/kantin.json).
const CANTEEN = { x1: -10 };  // its wall towards the yard
const CANTEEN_DOOR = { x: -8.5, z: 4 };

async function startDay(page, url) {
  await loadGame(page, url);
  await page.locator(NAME_INPUT).tap();
  await page.keyboard.insertText('Ana');
  await hands.press(page, START_BUTTON);
  await eventually(() => objectText(page, 'Canvas/HUD/NameText'), (t) => t !== null, SCENE_MS);
  const dialog = page.locator(byPath('Canvas/Dialog'));
  await dialog.waitFor({ state: 'visible' });
  for (let taps = 0; taps < 20 && await dialog.isVisible(); taps++) {
    await hands.press(page, byPath('Canvas/Dialog/NextButton'));
  }
  await dialog.waitFor({ state: 'hidden' });
  await tapHintsAway(page, hands);
}

// The names on the screen: text, box, and whether a touch anywhere on one (its middle and
// near its corners) reaches the world under it, not a box of the game's.
function shownSigns(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('.lx-world-sign'))
      .filter((el) => getComputedStyle(el).visibility !== 'hidden').map((el) => {
        const r = el.getBoundingClientRect();
        const world = document.getElementById('world');
        const points = [[0.5, 0.5], [0.05, 0.1], [0.95, 0.1], [0.05, 0.9], [0.95, 0.9]];
        const clear = points.every(([fx, fy]) => document.elementFromPoint(
            r.x + r.width * fx, r.y + r.height * fy) === world);
        return { text: el.textContent, x: r.x, y: r.y, width: r.width, height: r.height, clear };
      }));
}

// A finger dragged across the world from a point of the screen where nothing else is.
async function dragWorld(page, dx) {
  const start = await page.evaluate((reach) => {
    for (let y = 200; y < innerHeight - 200; y += 20) {
      for (let x = 20; x + Math.abs(reach) < innerWidth - 20; x += 20) {
        const from = reach < 0 ? x + Math.abs(reach) : x;
        // A finger's touch snaps to a button near it, so the world must be all around.
        const world = document.getElementById('world');
        const around = [[0, 0], [-24, 0], [24, 0], [0, -24], [0, 24]];
        if (around.every(([ax, ay]) => document.elementFromPoint(from + ax, y + ay) === world)) {
          return { x: from, y };
        }
      }
    }
    return null;
  }, dx);
  assert.ok(start, 'some of the world is free to drag');
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ ...p, id: 3, radiusX: 8, radiusY: 8, force: 1 })),
  });
  await touch('touchStart', [start]);
  for (let step = 1; step <= 10; step++) {
    await touch('touchMove', [{ x: start.x + dx * step / 10, y: start.y }]);
  }
  await touch('touchEnd', []);
  await cdp.detach();
}

describe('the yard on a phone', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  it('names each place over its door, under the controls, and takes the student there',
     { timeout: TEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPage(browser, 'phone');
       page.setDefaultTimeout(SCENE_MS);
       try {
         await startDay(page, server.url);
         // Every place has its name in the yard, hidden from screen readers (the menu names
         // them), and some are in sight from the start.
         const all = await page.evaluate(() => {
           const layer = document.querySelector('.lx-world-signs');
           return { hidden: layer && layer.getAttribute('aria-hidden'),
             texts: Array.from(document.querySelectorAll('.lx-world-sign'), (el) => el.textContent) };
         });
         assert.equal(all.hidden, 'true');
         assert.deepEqual([...all.texts].sort(), [...TITLES].sort());
         // The names look the game's boxes over once a second: a box that has just moved
         // is theirs to clear within that.
         const first = await eventually(() => shownSigns(page),
             (s) => s.length > 0 && s.every((x) => x.clear), SCENE_MS);
         assert.ok(first.length > 0, 'a name is in sight');
         await screenshot(page, 'phone', 'yard-names');
         // A name that lies under a control leaves the touch to the control.
         const controls = await page.evaluate(() => Array.from(
             document.querySelectorAll('#lx-ui button, #lx-touch button, #lx-touch .lx-stick'))
             .filter((el) => el.getClientRects().length > 0).map((el) => {
               const r = el.getBoundingClientRect();
               const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
               return { name: el.dataset.path || el.className, reached: !!hit && el.contains(hit) };
             }));
         assert.ok(controls.length > 3, 'the day\'s controls are on the screen');
         assert.deepEqual(controls.filter((c) => !c.reached), [], 'controls under something');
         // Each name in sight lies whole on the screen and under none of the game's boxes.
         for (const sign of first) {
           assert.ok(sign.clear, `${sign.text} lies under none of the game's boxes`);
           assert.ok(sign.x >= 0 && sign.x + sign.width <= 390 && sign.y >= 0,
                     `${sign.text} lies whole on the screen: ${JSON.stringify(sign)}`);
         }

         // The canteen from the menu: the student is moved to its door, facing it, the camera
         // behind them, the panel open, and the canteen's name in sight over the door.
         await hands.press(page, MENU_BUTTON);
         await page.locator(MENU_LIST).waitFor({ state: 'visible' });
         await hands.press(page, byPath('Canvas/PlacesMenu/List/CanteenButton'));
         await page.locator(byPath('Canvas/Places/CanteenPanel')).waitFor({ state: 'visible' });
         const at = await eventually(() => page.evaluate(() => window.LarivexWorld.studentPosition()),
             (p) => Math.hypot(p.x - CANTEEN_DOOR.x, p.z - CANTEEN_DOOR.z) < 0.3, SCENE_MS);
         assert.ok(Math.hypot(at.x - CANTEEN_DOOR.x, at.z - CANTEEN_DOOR.z) < 0.3,
                   `the student stands at the canteen's door: ${JSON.stringify(at)}`);
         assert.equal(await page.evaluate(() => window.LarivexWorld.cameraYaw), -90);
         // Any name in sight with the panel open lies clear of it and of the rest.
         for (const sign of await shownSigns(page)) {
           assert.ok(sign.clear, `${sign.text} lies under none of the game's boxes`);
         }
         await screenshot(page, 'phone', 'yard-canteen-door');

         // Its panel closed, the camera turned round by a finger to face the yard, and the
         // student backed up to the wall: the camera comes in to the head rather than into the
         // wall, the student faded out.
         await hands.press(page, byPath('Canvas/Places/CanteenPanel/CloseButton'));
         // The panel gone, the name over the door lies under nothing of the game's.
         const clear = await eventually(() => shownSigns(page), (s) => s.some(
             (x) => x.text === TITLES[1] && x.clear), SCENE_MS);
         assert.ok(clear.some((x) => x.text === TITLES[1] && x.clear),
                   `the canteen's name is clear of the game's boxes: ${JSON.stringify(clear)}`);
         await screenshot(page, 'phone', 'yard-canteen-name');
         await dragWorld(page, -200);
         await dragWorld(page, -200);
         const yaw = await page.evaluate(() => window.LarivexWorld.cameraYaw);
         assert.ok(Math.abs(yaw - 90) < 30, `the camera faces the yard (+x): ${yaw}`);
         await walkUntil(page, hands, 'back', async () => (await studentAt(page)).x <= -9.6,
                         'the student backs up to the canteen\'s wall');
         const camera = await eventually(() => page.evaluate(() => window.LarivexWorld.camera()),
             (c) => c.studentAlpha === 0, SCENE_MS);
         assert.ok(camera.distance < 0.35, `drawn in: ${JSON.stringify(camera)}`);
         assert.ok(camera.x > CANTEEN.x1 + 0.2,
                   `the eye stays out of the canteen's wall: ${JSON.stringify(camera)}`);
         assert.equal(camera.studentAlpha, 0, 'the student is faded out');
         await screenshot(page, 'phone', 'yard-wall-behind');
         assertClean(problems);
       } finally {
         await context.close();
       }
     });
});
