// What a player does in the browser tests, shared by every test file: the hands of each kind
// of device (taps or clicks, typing, walking by joystick or keys, swiping), starting a day with
// a name, walking until something is seen, and reading the game's log.
'use strict';

const assert = require('node:assert/strict');
const { byPath, eventually, objectText } = require('./harness');

const SCENE_MS = 10000;  // the longest wait for the game to react to one action
const WALK_UNTIL_MS = 20000;  // the longest walk towards one goal

const NAME_INPUT = `${byPath('Canvas/StartPanel/NameInput')} input`;
const START_BUTTON = byPath('Canvas/StartPanel/StartButton');

// Until the game has run a frame after what the player just did, as a player sees the answer
// to one press before the next: a click is taken in by the game's next frame, and a page that
// keeps time answers sooner than a test asks again.
function nextFrames(page) {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
  }));
}

// What the player does with their hands on each kind of device.
const HANDS = {
  desktop: {
    async press(page, selector) {
      await page.locator(selector).click();
      await nextFrames(page);
    },
    async type(page, text) {
      const input = page.locator(NAME_INPUT);
      await input.click();
      await input.fill('');
      if (text) await input.pressSequentially(text);
    },
    // Focus goes to the page by a click on open ground, then W, S or A is held.
    async walk(page, direction, whileWalking) {
      const key = { forward: 'KeyW', back: 'KeyS', left: 'KeyA', right: 'KeyD' }[direction];
      const viewport = page.viewportSize();
      const spot = { x: Math.round(viewport.width / 2), y: viewport.height - 30 };
      // The world shows a few frames after a screen that covered it goes, once it has drawn.
      const under = await eventually(
          () => page.evaluate(({ x, y }) => document.elementFromPoint(x, y).id, spot),
          (id) => id === 'world', SCENE_MS);
      assert.equal(under, 'world', 'the click that focuses the page must land on the world');
      await page.mouse.click(spot.x, spot.y);
      const focused = await page.evaluate(() => document.activeElement.tagName);
      assert.equal(focused, 'BODY');
      await page.keyboard.down(key);
      try {
        return await whileWalking();
      } finally {
        await page.keyboard.up(key);
      }
    },
    // A mouse drag from the right of the element to its left, once it is scrolled into view
    // (a place's panel scrolls inside).
    async swipe(page, selector) {
      await page.locator(selector).scrollIntoViewIfNeeded();
      const box = await page.locator(selector).boundingBox();
      const y = box.y + box.height / 2;
      await page.mouse.move(box.x + box.width * 0.8, y);
      await page.mouse.down();
      for (let step = 1; step <= 8; step++) {
        await page.mouse.move(box.x + box.width * (0.8 - 0.6 * step / 8), y);
      }
      await page.mouse.up();
    },
  },
  phone: {
    async press(page, selector) {
      await page.locator(selector).tap();
      await nextFrames(page);
    },
    async type(page, text) {
      const input = page.locator(NAME_INPUT);
      await input.tap();
      await input.fill('');
      if (text) await input.pressSequentially(text);
      // The keyboard stays up: its "done" (Enter) would start the day before "Mulai" is tapped.
    },
    // A thumb on the joystick, pushed up, down or left to its rim and held there.
    async walk(page, direction, whileWalking) {
      const push = { forward: [0, -1], back: [0, 1], left: [-1, 0], right: [1, 0] }[direction];
      const stick = page.locator('#lx-touch .lx-stick');
      await stick.waitFor({ state: 'visible', timeout: SCENE_MS });
      const box = await stick.boundingBox();
      const x = box.x + box.width / 2;
      const y = box.y + box.height / 2;
      const cdp = await page.context().newCDPSession(page);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map((p) => ({ ...p, id: 1, radiusX: 8, radiusY: 8, force: 1 })),
      });
      await touch('touchStart', [{ x, y }]);
      for (let step = 1; step <= 5; step++) {
        const reach = 0.9 * (step / 5);
        await touch('touchMove', [{ x: x + push[0] * (box.width / 2) * reach,
                                    y: y + push[1] * (box.height / 2) * reach }]);
      }
      try {
        const knob = await page.locator('#lx-touch .lx-stick-knob')
                         .evaluate((el) => el.style.transform);
        const expected = {
          forward: /^translate\(0px,\s*-\d+px\)$/,
          back: /^translate\(0px,\s*\d+px\)$/,
          left: /^translate\(-\d+px,\s*0px\)$/,
          right: /^translate\(\d+px,\s*0px\)$/,
        }[direction];
        assert.match(knob, expected, 'the knob follows the thumb');
        return await whileWalking();
      } finally {
        await touch('touchEnd', []);
        await cdp.detach();
      }
    },
    // A finger drawn from the right of the element to its left, once it is scrolled into view.
    async swipe(page, selector) {
      await page.locator(selector).scrollIntoViewIfNeeded();
      const box = await page.locator(selector).boundingBox();
      const y = box.y + box.height / 2;
      const cdp = await page.context().newCDPSession(page);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map((p) => ({ ...p, id: 2, radiusX: 8, radiusY: 8, force: 1 })),
      });
      await touch('touchStart', [{ x: box.x + box.width * 0.8, y }]);
      for (let step = 1; step <= 8; step++) {
        await touch('touchMove', [{ x: box.x + box.width * (0.8 - 0.6 * step / 8), y }]);
      }
      await touch('touchEnd', []);
      await cdp.detach();
    },
  },
};

function assertClean(problems) {
  assert.deepEqual(problems, [], 'the page logged errors');
}

function logLines(page) {
  return page.evaluate(() => window.LarivexUi.logLines());
}

// Starts the day; returns the name the HUD shows once the day's page is whole.
async function startWithName(page, hands, name) {
  await hands.type(page, name);
  await hands.press(page, START_BUTTON);
  await eventually(() => objectText(page, 'Canvas/HUD/NameText'), (text) => text !== null,
                   SCENE_MS);
  await page.waitForFunction(() => !window.LarivexUi.building(), null, { timeout: SCENE_MS });
  return objectText(page, 'Canvas/HUD/NameText');
}

// The day stands while its opening talk is open: the student taps through it first.
async function readOpeningTalk(page, hands) {
  const dialog = page.locator(byPath('Canvas/Dialog'));
  await dialog.waitFor({ state: 'visible', timeout: SCENE_MS });
  for (let tap = 0; tap < 20 && await dialog.isVisible(); tap++) {
    await hands.press(page, byPath('Canvas/Dialog/NextButton'));
  }
  await dialog.waitFor({ state: 'hidden', timeout: SCENE_MS });
}

// The first day's hints, which follow the opening talk on a device that has not seen them,
// each taken away by its "Oke" once it shows.
const HINTS = ['WalkHint', 'PlacesHint', 'VitalsHint'].map((name) => `Canvas/FirstSteps/${name}`);

async function tapHintsAway(page, hands) {
  for (const hint of HINTS) {
    const card = page.locator(byPath(hint));
    await card.waitFor({ state: 'visible', timeout: SCENE_MS });
    await hands.press(page, byPath(`${hint}/OkeButton`));
    await card.waitFor({ state: 'hidden', timeout: SCENE_MS });
  }
}

function studentAt(page) {
  return page.evaluate(() => window.LarivexWorld.studentPosition());
}

// The student's box once the world has stopped sliding it (a panel that opens moves the
// picture over a fraction of a second).
async function settledStudent(page) {
  const read = () => page.evaluate(() => window.LarivexWorld.studentScreenBox());
  let last = await read();
  const end = Date.now() + SCENE_MS;
  for (;;) {
    await page.waitForTimeout(300);
    const now = await read();
    assert.ok(now, 'the student is drawn in front of the camera');
    const still = last && ['x', 'y', 'width', 'height'].every((k) => Math.abs(now[k] - last[k]) < 0.5);
    if (still || Date.now() > end) return now;
    last = now;
  }
}

// Whether two boxes of the screen overlap.
function overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
      b.y < a.y + a.height;
}

// Walks in direction until done() holds (checked as the student moves), as a player watches
// the screen; fails with where the student got to.
async function walkUntil(page, hands, direction, done, what) {
  const reached = await hands.walk(page, direction, () => eventually(
      async () => ({ ok: await done(), at: await studentAt(page) }), (r) => r.ok, WALK_UNTIL_MS));
  assert.ok(reached.ok, `${what}; the student stopped at ${JSON.stringify(reached.at)}`);
}

module.exports = {
  SCENE_MS, NAME_INPUT, START_BUTTON, HANDS, HINTS,
  assertClean, logLines, overlap, readOpeningTalk, settledStudent, startWithName, studentAt,
  tapHintsAway,
  walkUntil,
};
