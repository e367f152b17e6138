// A phone's screen, upright (390×844) and held sideways (844×390), played by touch: what opens
// over the world leaves the joystick and the student free. The boxes compared are the page's
// own (getBoundingClientRect) and the student's as world.js last drew it on the screen: the
// open quest list, every place's panel (from the places menu, and at the field's edge by
// walking), and the ?debug overlay full of lines. Also a 300-character name, which ends in an
// ellipsis on the header's line instead of pushing the header over the clock and the heart
// rate, the toast a finished quest shows while the quest list is folded, and the student in
// sight (not behind a screen of leaves) with a tree's crown behind it.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const zlib = require('node:zlib');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const {
  SCENE_MS, NAME_INPUT, START_BUTTON, HANDS, assertClean, overlap, settledStudent, studentAt,
  tapHintsAway, walkUntil,
} = require('./play');

const TEST_TIMEOUT = 150000;  // a loaded machine's headless Chromium draws slowly
const QUEST_TIMEOUT = 300000;  // a minute of walking on a loaded machine
const SIZES = [{ width: 390, height: 844, name: 'upright' }, { width: 844, height: 390, name: 'sideways' }];
const hands = HANDS.phone;

const STICK = '#lx-touch .lx-stick';
const MENU_BUTTON = byPath('Canvas/PlacesMenu/MenuButton');
const MENU_LIST = byPath('Canvas/PlacesMenu/List');
const QUEST_PANEL = byPath('Canvas/QuestPanel');
const NEWS = byPath('Canvas/QuestNews');  // the status line a screen reader hears the toast from
const TOAST = byPath('Canvas/QuestNews/QuestToast');
const LONG_NAME = 'Kusumawardhani'.repeat(22).slice(0, 300);

async function boxOf(page, selector) {
  const box = await page.locator(selector).boundingBox();
  assert.ok(box, `${selector} is on the screen`);
  return box;
}

// Fails when the box (what) covers the joystick or the student, or leaves the screen.
async function assertLeavesFree(page, what, box) {
  const screen = page.viewportSize();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width + 0.5 &&
                box.y + box.height <= screen.height + 0.5,
            `${what} lies within the ${screen.width}×${screen.height} screen: ${JSON.stringify(box)}`);
  const stick = await boxOf(page, STICK);
  assert.ok(!overlap(box, stick),
            `${what} ${JSON.stringify(box)} covers the joystick ${JSON.stringify(stick)}`);
  const student = await settledStudent(page);
  assert.ok(student.x >= 0 && student.y >= 0 && student.x + student.width <= screen.width &&
                student.y + student.height <= screen.height,
            `the student is on the screen: ${JSON.stringify(student)}`);
  assert.ok(!overlap(box, student),
            `${what} ${JSON.stringify(box)} covers the student ${JSON.stringify(student)}`);
}

// The pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced), as {width, height, rgba}.
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'an 8-bit screenshot');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels && body[12] === 0, 'an RGB or RGBA screenshot, not interlaced');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      rows[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  const rgba = [];
  for (let i = 0; i < width * height; i++) {
    rgba.push([rows[i * channels], rows[i * channels + 1], rows[i * channels + 2]]);
  }
  return { width, height, rgba };
}

async function openPhone(browser, size) {
  const session = await openPage(browser, 'phone', {
    viewport: { width: size.width, height: size.height }, deviceScaleFactor: 2,
  });
  session.page.setDefaultTimeout(SCENE_MS);
  return session;
}

// From the start screen into the day with name, past the nurse's talk.
async function startDay(page, url, name) {
  await loadGame(page, url);
  await page.locator(NAME_INPUT).tap();
  await page.keyboard.insertText(name);
  await hands.press(page, START_BUTTON);
  await eventually(() => objectText(page, 'Canvas/HUD/NameText'), (t) => t !== null, SCENE_MS);
  const dialog = page.locator(byPath('Canvas/Dialog'));
  await dialog.waitFor({ state: 'visible' });
  for (let taps = 0; taps < 20 && await dialog.isVisible(); taps++) {
    await hands.press(page, byPath('Canvas/Dialog/NextButton'));
  }
  await dialog.waitFor({ state: 'hidden' });
  await tapHintsAway(page, hands);
  await page.locator(STICK).waitFor({ state: 'visible' });
}

describe('a phone\'s screen: the joystick and the student stay free', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  for (const size of SIZES) {
    const shot = `layout-${size.width}x${size.height}`;

    describe(`${size.width}×${size.height} (${size.name})`, () => {
      it('a 300-character name ends in an ellipsis; the open quest list leaves both free',
         { timeout: TEST_TIMEOUT }, async () => {
           const { context, page, problems } = await openPhone(browser, size);
           try {
             await startDay(page, server.url, LONG_NAME);
             const name = byPath('Canvas/HUD/NameText');
             // The whole name stays the element's text; only its looks are cut.
             assert.equal(await objectText(page, 'Canvas/HUD/NameText'), `Nama: ${LONG_NAME}`);
             const cut = await page.locator(name).evaluate((el) => ({
               overflow: getComputedStyle(el).textOverflow, cut: el.scrollWidth > el.clientWidth,
             }));
             assert.deepEqual(cut, { overflow: 'ellipsis', cut: true });
             const nameBox = await boxOf(page, name);
             for (const [what, selector] of [['clock', '.clock-panel'], ['heart rate', '.heart-rate']]) {
               const other = await boxOf(page, selector);
               assert.ok(!overlap(nameBox, other),
                         `the name ${JSON.stringify(nameBox)} runs over the ${what} ${JSON.stringify(other)}`);
             }
             const header = await boxOf(page, '.hud');
             const clock = await boxOf(page, '.clock-panel');
             assert.ok(header.y + header.height <= clock.y, 'the header ends above the clock');

             // Folded on a phone; opened by its toggle.
             assert.equal(await page.locator(QUEST_PANEL).evaluate(
                 (el) => el.classList.contains('lx-collapsed')), true);
             await hands.press(page, `${QUEST_PANEL} > .lx-collapse-toggle`);
             await page.locator(byPath('Canvas/QuestPanel/QuestList/QuestRow1')).waitFor();
             await assertLeavesFree(page, 'the open quest list', await boxOf(page, QUEST_PANEL));
             await screenshot(page, shot, 'quests');
             assertClean(problems);
           } finally {
             await context.close();
           }
         });

      it('every place\'s panel from the places menu leaves both free and scrolls inside',
         { timeout: 2 * TEST_TIMEOUT }, async () => {
           const { context, page, problems } = await openPhone(browser, size);
           try {
             await startDay(page, server.url, 'Ana');
             const before = await settledStudent(page);
             await hands.press(page, MENU_BUTTON);
             await page.locator(MENU_LIST).waitFor({ state: 'visible' });
             const places = await page.locator(`${MENU_LIST} > button`).evaluateAll(
                 (buttons) => buttons.map((b) => b.dataset.path.split('/').pop()));
             await hands.press(page, MENU_BUTTON);
             assert.ok(places.length >= 6, `the menu lists the places: ${places}`);
             for (const button of places) {
               const place = button.replace(/Button$/, '');
               const panel = byPath(`Canvas/Places/${place}Panel`);
               await hands.press(page, MENU_BUTTON);
               await page.locator(MENU_LIST).waitFor({ state: 'visible' });
               await hands.press(page, byPath(`Canvas/PlacesMenu/List/${button}`));
               await page.locator(panel).waitFor({ state: 'visible' });
               await page.locator(MENU_LIST).waitFor({ state: 'hidden' });
               await assertLeavesFree(page, `the ${place} panel`, await boxOf(page, panel));
               // A tall panel scrolls inside rather than growing over the student.
               assert.equal(await page.locator(panel).evaluate((el) => getComputedStyle(el).overflowY),
                            'auto');
               await screenshot(page, shot, `place-${place}`);
             }
             await hands.press(page, byPath(`Canvas/Places/${places[places.length - 1].replace(/Button$/, '')}Panel/CloseButton`));
             // With the panel gone the student is back where it stood.
             const back = await settledStudent(page);
             assert.ok(Math.abs(back.x - before.x) < 2 && Math.abs(back.y - before.y) < 2,
                       `the student returns to ${JSON.stringify(before)}: ${JSON.stringify(back)}`);
             assertClean(problems);
           } finally {
             await context.close();
           }
         });

      it('the field\'s panel, opened by walking to its edge, leaves both free',
         { timeout: TEST_TIMEOUT }, async () => {
           const { context, page, problems } = await openPhone(browser, size);
           try {
             await startDay(page, server.url, 'Ana');
             const panel = byPath('Canvas/Places/FieldPanel');
             await walkUntil(page, hands, 'back', () => page.locator(panel).isVisible(),
                             'the field\'s panel opens');
             await assertLeavesFree(page, 'the field\'s panel', await boxOf(page, panel));
             await screenshot(page, shot, 'place-walked');
             assertClean(problems);
           } finally {
             await context.close();
           }
         });

      it('in front of a tree, its crown never fills the screen: the student stays in sight',
         { timeout: TEST_TIMEOUT }, async () => {
           const { context, page, problems } = await openPhone(browser, size);
           try {
             await startDay(page, server.url, 'Ana');
             // Just north of the tree west of the start: the camera behind the student would
             // stand in its crown.
             await walkUntil(page, hands, 'forward', async () => (await studentAt(page)).z >= -4.2,
                             'the tree\'s row is reached');
             await walkUntil(page, hands, 'left', async () => (await studentAt(page)).x <= -4.6,
                             'the student stands in front of the tree');
             const student = await settledStudent(page);
             const screen = page.viewportSize();
             const clip = {
               x: Math.max(0, student.x), y: Math.max(0, student.y),
               width: Math.min(screen.width, student.x + student.width) - Math.max(0, student.x),
               height: Math.min(screen.height, student.y + student.height) - Math.max(0, student.y),
             };
             assert.ok(clip.width > 10 && clip.height > 10, `the student is on the screen: ${JSON.stringify(student)}`);
             await screenshot(page, shot, 'tree');
             // Leaves are green all over; the student's hair, bag and trousers are not.
             const { rgba } = decodePng(await page.screenshot({ clip, scale: 'css' }));
             const notLeaves = rgba.filter(([r, g, b]) => g <= Math.max(r, b)).length / rgba.length;
             assert.ok(notLeaves > 0.2,
                       `only ${Math.round(notLeaves * 100)}% of the student's box is not green`);
             assertClean(problems);
           } finally {
             await context.close();
           }
         });

      it('the ?debug overlay, full of lines, leaves both free', { timeout: TEST_TIMEOUT },
         async () => {
           const { context, page, problems } = await openPhone(browser, size);
           try {
             await startDay(page, `${server.url}?debug`, 'Ana');
             // Walking writes lines every frame: the overlay grows to its tallest.
             await hands.walk(page, 'forward', () => page.waitForTimeout(1500));
             const lines = await page.locator('#lx-debug .lx-debug-lines > div').count();
             assert.ok(lines > 100, `the overlay holds ${lines} lines`);
             await assertLeavesFree(page, 'the debug overlay', await boxOf(page, '#lx-debug'));
             await screenshot(page, shot, 'debug');
             assertClean(problems);
           } finally {
             await context.close();
           }
         });
    });
  }

  // The widths most phones have, upright, at the browser's usual font: the vitals are read all
  // day, so each name and number shows whole ("Gula darah", not "Gula dar…").
  for (const size of [{ width: 360, height: 780 }, { width: 390, height: 844 },
                      { width: 430, height: 932 }]) {
    it(`${size.width}×${size.height}: every vital's name and number shows whole, clear of both`,
       { timeout: TEST_TIMEOUT }, async () => {
         const { context, page, problems } = await openPhone(browser, size);
         try {
           await startDay(page, server.url, 'Ana');
           const texts = await page.evaluate(() => Array.from(
               document.querySelectorAll('.vital-name, .vital-value'),
               (el) => ({ text: el.textContent, cut: el.scrollWidth > el.clientWidth })));
           assert.equal(texts.length, 8, 'four vitals, each a name and a number');
           assert.deepEqual(texts.filter((t) => t.cut), [], 'vitals cut short');
           await assertLeavesFree(page, 'the vitals', await boxOf(page, byPath('Canvas/Vitals')));
           assertClean(problems);
         } finally {
           await context.close();
         }
       });
  }

  it('a finished quest shows a toast while the quest list is folded, then it goes',
     { timeout: QUEST_TIMEOUT }, async () => {
       const { context, page, problems } = await openPhone(browser, SIZES[0]);
       try {
         await startDay(page, server.url, 'Ana');
         assert.equal(await page.locator(TOAST).isVisible(), false);
         // The status line is there, polite and shown, before there is anything to say.
         const statusLine = () => page.locator(NEWS).evaluate((el) => ({
           role: el.getAttribute('role'), live: el.getAttribute('aria-live'), hidden: el.hidden,
         }));
         assert.deepEqual(await statusLine(), { role: 'status', live: 'polite', hidden: false });
         // Up the middle path to the open grass, then to and fro until the minute is walked.
         await walkUntil(page, hands, 'forward', async () => (await studentAt(page)).z >= 3.6,
                         'the open grass is reached');
         const toastShown = () => page.locator(TOAST).isVisible();
         for (let leg = 0; leg < 30 && !await toastShown(); leg++) {
           const east = leg % 2 === 0;
           await walkUntil(page, hands, east ? 'right' : 'left',
                           async () => await toastShown() ||
                               (east ? (await studentAt(page)).x >= 5 : (await studentAt(page)).x <= -5),
                           `leg ${leg} of the walk`);
         }
         assert.equal(await toastShown(), true, 'the toast shows');
         assert.equal(await objectText(page, 'Canvas/QuestNews/QuestToast/Text'), 'Misi selesai: Jalan Pagi');
         assert.deepEqual(await statusLine(), { role: 'status', live: 'polite', hidden: false });
         // The first day's hints have a status line of their own.
         const said = page.locator('#lx-ui').getByRole('status').filter({ hasText: 'Misi selesai' });
         assert.equal((await said.innerText()).trim(), 'Misi selesai: Jalan Pagi',
                      'the words are said by the status line');
         assert.equal(await page.locator(QUEST_PANEL).evaluate(
             (el) => el.classList.contains('lx-collapsed')), true, 'the quest list is folded');
         // Measured where it comes to rest, once its slide in has finished.
         await page.locator(TOAST).evaluate(
             (el) => Promise.all(el.getAnimations({ subtree: true }).map((a) => a.finished)));
         await assertLeavesFree(page, 'the toast', await boxOf(page, TOAST));
         await screenshot(page, 'layout-390x844', 'toast');
         await page.locator(TOAST).waitFor({ state: 'hidden', timeout: 8000 });
         assertClean(problems);
       } finally {
         await context.close();
       }
     });
});
