// A whole school day on a phone held upright (390×844), played with a finger only: taps, the
// joystick dragged, and the name entered as an on-screen keyboard enters it, with no key
// presses and no mouse. The student walks where walking is the point (to the canteen, the walk
// quest) and takes the places menu everywhere else. Every screen is photographed into output/
// as phone-day-*.png. Also the places menu's room on the screen in both orientations, the menu
// by keyboard on a desktop, and the start screen's quit.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const {
  SCENE_MS, NAME_INPUT, START_BUTTON, HANDS, assertClean, logLines, studentAt, tapHintsAway,
  walkUntil,
} = require('./play');
const { shownQuiz } = require('./quiz');

const DAY_TIMEOUT = 480000;  // a loaded machine's headless Chromium runs game time slowly
const TEST_TIMEOUT = 150000;
const SHOTS = 'phone-day';

const MENU_BUTTON = byPath('Canvas/PlacesMenu/MenuButton');
const MENU_LIST = byPath('Canvas/PlacesMenu/List');
const PLACE = (name) => `Canvas/Places/${name}Panel`;
const QUIZ = 'Canvas/Quiz';
const TIME_LEFT = (minutes) => `⏳ Sisa ${minutes} menit kegiatan`;  // the header's
const LESSON = 'Canvas/Places/LibraryPanel/VideoControls';
const WALK_QUEST = 'Canvas/QuestPanel/QuestList/QuestRow1';

// What stays on the screen while the day runs, which the places menu must not cover.
const FIXTURES = {
  header: '.hud',
  'heart rate': '.heart-rate',
  clock: '.clock-panel',
  vitals: '.vitals-panel',
  quests: '.quest-panel',
  joystick: '#lx-touch .lx-stick',
  'sprint button': '#lx-touch .lx-sprint',
  'jump button': '#lx-touch .lx-jump',
};
const TOUCH_CONTROLS = ['joystick', 'sprint button', 'jump button'];

function overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
      b.y < a.y + a.height;
}

// Fails when the element at selector leaves the screen or covers one of the named fixtures.
async function assertClear(page, what, selector, fixtures) {
  const box = await page.locator(selector).boundingBox();
  assert.ok(box, `${what} is on the page`);
  const screen = page.viewportSize();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width &&
                box.y + box.height <= screen.height,
            `${what} lies within the ${screen.width}×${screen.height} screen: ${JSON.stringify(box)}`);
  for (const name of fixtures) {
    const other = await page.locator(FIXTURES[name]).boundingBox();
    assert.ok(other, `the ${name} is on the screen`);
    assert.ok(!overlap(box, other),
              `${what} ${JSON.stringify(box)} covers the ${name} ${JSON.stringify(other)}`);
  }
}

// The place panels the page shows, by their paths.
function placesShown(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('.place-panel'))
      .filter((el) => el.offsetParent !== null).map((el) => el.dataset.path));
}

// What a phone's on-screen keyboard does: the text arrives as input, with no key events.
async function typeByTouch(page, text) {
  await page.locator(NAME_INPUT).tap();
  await page.keyboard.insertText(text);
}

describe('the places menu and a whole day in the browser', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  describe('phone, touch only: a whole school day', () => {
    const hands = HANDS.phone;
    const tap = (page, selector) => hands.press(page, selector);
    const text = (page, objectPath, accept) =>
      eventually(() => objectText(page, objectPath), accept, SCENE_MS);

    // The menu's list, then the place: the place's panel is the only one shown, the list folded.
    async function openFromMenu(page, name, title) {
      await tap(page, MENU_BUTTON);
      await page.locator(MENU_LIST).waitFor({ state: 'visible' });
      await tap(page, byPath(`Canvas/PlacesMenu/List/${name}Button`));
      await page.locator(byPath(PLACE(name))).waitFor({ state: 'visible' });
      await page.locator(MENU_LIST).waitFor({ state: 'hidden' });
      assert.deepEqual(await placesShown(page), [PLACE(name)]);
      assert.equal(await objectText(page, `${PLACE(name)}/Title`), title);
    }

    // The quiz and its options come in a drawn order: the player reads the options and picks
    // the right one, or a wrong one, by its text.
    async function answer(page, right, feedback) {
      await tap(page, byPath('Canvas/Places/SchoolPanel/QuizButton'));
      const shown = await shownQuiz(page);
      await tap(page, byPath(`${QUIZ}/Option${right ? shown.right : shown.wrong}`));
      assert.equal(await text(page, `${QUIZ}/Feedback`, (t) => t === feedback), feedback);
      return shown;
    }

    it('plays from the start screen to the evaluation', { timeout: DAY_TIMEOUT }, async () => {
      const { context, page, problems } = await openPage(browser, 'phone');
      try {
        page.setDefaultTimeout(SCENE_MS);
        await loadGame(page, server.url);
        assert.equal(await objectText(page, 'Canvas/StartPanel/QuitButton/Label'), 'Keluar');
        await screenshot(page, SHOTS, 'start');
        await typeByTouch(page, 'Ana');
        await tap(page, START_BUTTON);
        assert.equal(await text(page, 'Canvas/HUD/NameText', (t) => t !== null), 'Nama: Ana');

        // The nurse's talk, tapped to its end.
        const dialog = page.locator(byPath('Canvas/Dialog'));
        await dialog.waitFor({ state: 'visible' });
        await screenshot(page, SHOTS, 'dialog');
        for (let taps = 0; taps < 20 && await dialog.isVisible(); taps++) {
          await tap(page, byPath('Canvas/Dialog/NextButton'));
        }
        await dialog.waitFor({ state: 'hidden' });
        assert.ok((await logLines(page)).includes('Dialog selesai'));
        // The first day's hints, over the places menu's button, are tapped away first.
        await tapHintsAway(page, HANDS.phone);

        // The places menu keeps clear of the status panels and the touch controls.
        await assertClear(page, 'the places menu\'s button', MENU_BUTTON, Object.keys(FIXTURES));
        await tap(page, MENU_BUTTON);
        await page.locator(MENU_LIST).waitFor({ state: 'visible' });
        await assertClear(page, 'the places list', MENU_LIST, ['header', ...TOUCH_CONTROLS]);
        await screenshot(page, SHOTS, 'menu');
        await tap(page, MENU_BUTTON);
        await page.locator(MENU_LIST).waitFor({ state: 'hidden' });

        // Walking to the canteen with the joystick, then white rice and an apple.
        await walkUntil(page, hands, 'forward', async () => (await studentAt(page)).z >= 3.6,
                        'the canteen\'s row is reached');
        const canteen = page.locator(byPath(PLACE('Canteen')));
        await walkUntil(page, hands, 'left', () => canteen.isVisible(),
                        'the canteen\'s panel opens');
        const card = (n) => `${PLACE('Canteen')}/Cards/CanteenFoodCard${n}`;
        assert.equal(await objectText(page, `${card(1)}/Name`), 'Nasi putih');
        assert.equal(await objectText(page, `${card(3)}/Name`), 'Apel');
        await tap(page, byPath(`${card(1)}/EatButton`));
        await text(page, 'Canvas/HUD/CalorieText', (t) => t === 'Kalori: 270 kcal');
        await tap(page, byPath(`${card(3)}/EatButton`));
        assert.equal(await text(page, 'Canvas/HUD/CalorieText', (t) => t === 'Kalori: 328 kcal'),
                     'Kalori: 328 kcal');
        await screenshot(page, SHOTS, 'canteen');

        // School: Belajar, a quiz answered right and the next one wrong.
        await openFromMenu(page, 'School', 'Gedung Sekolah 🏫');
        const belajar = `${PLACE('School')}/Cards/SchoolActivityCard1`;
        assert.equal(await objectText(page, `${belajar}/Name`), 'Belajar');
        await tap(page, byPath(`${belajar}/StartButton`));
        assert.equal(await text(page, 'Canvas/HUD/TimeText', (t) => t === TIME_LEFT(450)),
                     TIME_LEFT(450));
        assert.equal(await objectText(page, 'Canvas/HUD/CalorieText'), 'Kalori: 296 kcal');
        await screenshot(page, SHOTS, 'school');
        // The right answer's points reach the header's count; the wrong one's none.
        const points = async () =>
          Number(/^🏅 Poin: (\d+)$/.exec(await objectText(page, 'Canvas/HUD/PointsText'))[1]);
        const before = await points();
        const first =
            await answer(page, true, '✔ Benar!\nKamu mendapatkan:\n+2 Konsistensi\n+10 Poin');
        assert.equal(await eventually(points, (n) => n === before + 10, SCENE_MS), before + 10);
        await screenshot(page, SHOTS, 'quiz-right');
        await page.locator(byPath(QUIZ)).waitFor({ state: 'hidden' });
        const second = await answer(page, false, '✖ Salah\nDampak:\n-5 Stamina');
        assert.notEqual(second.question, first.question, 'the next press asks another quiz');
        assert.equal(await points(), before + 10);
        await screenshot(page, SHOTS, 'quiz-wrong');
        await page.locator(byPath(QUIZ)).waitFor({ state: 'hidden' });
        // What the question teaches stays on its card, under the status panels, until the
        // player has read it and closes it.
        const fact = page.locator(byPath('Canvas/QuizFact'));
        await fact.waitFor({ state: 'visible' });
        await screenshot(page, SHOTS, 'quiz-fact');
        await tap(page, byPath('Canvas/QuizFact/CloseButton'));
        await fact.waitFor({ state: 'hidden' });

        // The field: a sports lesson.
        await openFromMenu(page, 'Field', 'Lapangan Olahraga ⚽');
        const sport = `${PLACE('Field')}/Cards/FieldActivityCard1`;
        assert.equal(await objectText(page, `${sport}/Name`), 'Pelajaran olahraga');
        await tap(page, byPath(`${sport}/StartButton`));
        assert.equal(await text(page, 'Canvas/HUD/TimeText', (t) => t === TIME_LEFT(420)),
                     TIME_LEFT(420));
        assert.equal(await objectText(page, 'Canvas/HUD/CalorieText'), 'Kalori: 151 kcal');
        await screenshot(page, SHOTS, 'field');

        // The library: the lesson plays, a tap near the bar's end seeks there, and it ends.
        await openFromMenu(page, 'Library', 'Perpustakaan 📚');
        assert.equal(await text(page, `${LESSON}/Duration`, (t) => t === '00:36'), '00:36');
        await tap(page, byPath(`${LESSON}/PlayButton`));
        const playing = await eventually(() => objectText(page, `${LESSON}/CurrentTime`),
                                         (t) => t !== '00:00', 15000);
        assert.notEqual(playing, '00:00', 'the lesson plays');
        await screenshot(page, SHOTS, 'lesson');
        const bar = page.locator(`${byPath(`${LESSON}/ProgressBar`)} input`);
        const box = await bar.boundingBox();
        await bar.tap({ position: { x: Math.round(box.width * 0.9), y: Math.round(box.height / 2) } });
        await page.locator(byPath(`${LESSON}/PlayButton`)).waitFor({ state: 'visible',
                                                                     timeout: 20000 });
        assert.equal(await page.locator(byPath(`${LESSON}/PauseButton`)).isVisible(), false);
        assert.equal(await objectText(page, `${LESSON}/CurrentTime`), '00:36');
        await screenshot(page, SHOTS, 'lesson-end');
        await tap(page, byPath(`${PLACE('Library')}/CloseButton`));
        await page.locator(byPath(PLACE('Library'))).waitFor({ state: 'hidden' });

        // The clinic, a sign only.
        await openFromMenu(page, 'Clinic', 'UKS 🩺');
        await screenshot(page, SHOTS, 'clinic');
        await tap(page, byPath(`${PLACE('Clinic')}/CloseButton`));
        await page.locator(byPath(PLACE('Clinic'))).waitFor({ state: 'hidden' });

        // The walk quest: from the school's door (the menu takes the student there, the camera
        // behind them, looking north) back to the open grass between the canteen and the
        // library, then to and fro there until its minute is walked.
        // Done when its check mark shows: "100%" is rounded, and shows a little before the end.
        // Walking writes lines every frame, so the kept log is read as soon as the mark shows.
        let completionLogged = false;
        const questDone = async () => {
          const done = await page.locator(byPath(`${WALK_QUEST}/Check`))
                           .evaluate((el) => !el.hidden);
          if (done && !completionLogged) {
            completionLogged = (await logLines(page)).includes('Quest Completed: Jalan Pagi');
          }
          return done;
        };
        await openFromMenu(page, 'School', 'Gedung Sekolah 🏫');
        await tap(page, byPath(`${PLACE('School')}/CloseButton`));
        await page.locator(byPath(PLACE('School'))).waitFor({ state: 'hidden' });
        await walkUntil(page, hands, 'back',
                        async () => await questDone() || (await studentAt(page)).z <= 4,
                        'the open grass is reached');
        for (let leg = 0; leg < 24 && !await questDone(); leg++) {
          const east = leg % 2 === 0;
          await walkUntil(page, hands, east ? 'right' : 'left',
                          async () => await questDone() ||
                              (east ? (await studentAt(page)).x >= 5 : (await studentAt(page)).x <= -5),
                          `leg ${leg} of the walk`);
        }
        assert.equal(await objectText(page, `${WALK_QUEST}/Percent`), '100%');
        assert.ok(completionLogged, 'the walk quest\'s completion was not logged');
        assert.equal(await page.locator(byPath(`${WALK_QUEST}/Check`))
                         .evaluate((el) => el.hidden), false);

        // Home ends the day; the evaluation, line by line.
        await openFromMenu(page, 'Home', 'Rumah 🏠');
        await screenshot(page, SHOTS, 'home');
        await tap(page, byPath(`${PLACE('Home')}/EndDayButton`));
        await page.locator(byPath('Canvas/EndOfDay')).waitFor({ state: 'visible' });
        // The walk's toast may still be up: the evaluation lies over it, its title in sight.
        const titleHit = await page.locator(byPath('Canvas/EndOfDay/Title')).evaluate((title) => {
          // The toast lets taps through; for this look it is hit like any element.
          const toasts = Array.from(document.querySelectorAll('.quest-toast'));
          for (const toast of toasts) toast.style.pointerEvents = 'auto';
          const box = title.getBoundingClientRect();
          const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
          for (const toast of toasts) toast.style.pointerEvents = '';
          return hit && (hit.closest('.end-of-day') ? 'the evaluation' : hit.className);
        });
        assert.equal(titleHit, 'the evaluation', 'what lies over the evaluation\'s title');
        const summary = await objectText(page, 'Canvas/EndOfDay/Summary');
        assert.deepEqual(summary.split('\n'), [
          'Nama: Ana',
          'Yang kamu makan hari ini:',
          '• Nasi putih: 270 kcal',
          '• Apel: 58 kcal',
          '🍽️ Dimakan: 328 kcal (kebutuhan anak 13–15 tahun: 2050–2400 kcal sehari)',
          '🏃 Dibakar lewat kegiatan: 177 kcal',  // Belajar's 32 and the lesson's 145, beside it
          '🍬 Gula tambahan: 0 g (batas 50 g sehari)',
          '🏅 Poin: 35',  // a right answer's 10, the walk's 10 and the day's end's 15
          '',  // the last line ends with a line feed too
        ]);
        // One plate of rice and an apple is far too little for a growing student's day.
        assert.equal(await objectText(page, 'Canvas/EndOfDay/Verdict'),
                     'Misi gagal: kamu hanya makan 328 kcal, jauh di bawah kebutuhan harianmu ' +
                     '2050–2400 kcal.');
        await screenshot(page, SHOTS, 'evaluation');
        assertClean(problems);
      } finally {
        await context.close();
      }
    });

    it('leaves the game from the start screen', { timeout: TEST_TIMEOUT }, async () => {
      const { context, page, problems } = await openPage(browser, 'phone');
      try {
        page.setDefaultTimeout(SCENE_MS);
        await loadGame(page, server.url);
        await assertClear(page, 'the quit button', byPath('Canvas/StartPanel/QuitButton'), []);
        await tap(page, byPath('Canvas/StartPanel/QuitButton'));
        await page.locator('#lx-goodbye').waitFor({ state: 'visible' });
        assert.equal(await page.evaluate(
                         () => document.documentElement.classList.contains('lx-running')),
                     false, 'the game has stopped');
        await screenshot(page, SHOTS, 'goodbye');
        assertClean(problems);
      } finally {
        await context.close();
      }
    });
  });

  describe('the places menu on other screens', () => {
    it('keeps clear of the status and the touch controls on a phone held sideways',
       { timeout: TEST_TIMEOUT }, async () => {
         const context = await browser.newContext({
           viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true,
           hasTouch: true, locale: 'id-ID',
         });
         try {
           const page = await context.newPage();
           page.setDefaultTimeout(SCENE_MS);
           await loadGame(page, server.url);
           await typeByTouch(page, 'Ana');
           await HANDS.phone.press(page, START_BUTTON);
           const dialog = page.locator(byPath('Canvas/Dialog'));
           await dialog.waitFor({ state: 'visible' });
           for (let taps = 0; taps < 20 && await dialog.isVisible(); taps++) {
             await HANDS.phone.press(page, byPath('Canvas/Dialog/NextButton'));
           }
           await dialog.waitFor({ state: 'hidden' });
           await assertClear(page, 'the places menu\'s button', MENU_BUTTON,
                             Object.keys(FIXTURES));
           await HANDS.phone.press(page, MENU_BUTTON);
           await page.locator(MENU_LIST).waitFor({ state: 'visible' });
           await assertClear(page, 'the places list', MENU_LIST,
                             ['header', 'heart rate', 'clock', ...TOUCH_CONTROLS]);
           await screenshot(page, 'landscape', 'menu');
           // A tall panel scrolls inside the screen, under the menu's button.
           await HANDS.phone.press(page, byPath('Canvas/PlacesMenu/List/LibraryButton'));
           await page.locator(byPath(PLACE('Library'))).waitFor({ state: 'visible' });
           await assertClear(page, 'the library\'s panel', byPath(PLACE('Library')),
                             ['header', ...TOUCH_CONTROLS]);
           await assertClear(page, 'the places menu\'s button', MENU_BUTTON, []);
           const menu = await page.locator(MENU_BUTTON).boundingBox();
           const panel = await page.locator(byPath(PLACE('Library'))).boundingBox();
           assert.ok(!overlap(menu, panel), 'the panel leaves the menu\'s button free');
           await screenshot(page, 'landscape', 'library');
         } finally {
           await context.close();
         }
       });

    it('is reached by keyboard on a desktop, and Tab goes on into the chosen place',
       { timeout: TEST_TIMEOUT }, async () => {
         const { context, page, problems } = await openPage(browser, 'desktop');
         try {
           page.setDefaultTimeout(SCENE_MS);
           await loadGame(page, server.url);
           await HANDS.desktop.type(page, 'Ana');
           await HANDS.desktop.press(page, START_BUTTON);
           const dialog = page.locator(byPath('Canvas/Dialog'));
           await dialog.waitFor({ state: 'visible' });
           for (let presses = 0; presses < 20 && await dialog.isVisible(); presses++) {
             await HANDS.desktop.press(page, byPath('Canvas/Dialog/NextButton'));
           }
           await dialog.waitFor({ state: 'hidden' });
           const focused = () => page.evaluate(() => document.activeElement.dataset.path || '');
           let reached = '';
           for (let presses = 0; presses < 30 && reached !== 'Canvas/PlacesMenu/MenuButton';
                presses++) {
             await page.keyboard.press('Tab');
             reached = await focused();
           }
           assert.equal(reached, 'Canvas/PlacesMenu/MenuButton', 'Tab reaches the menu');
           await page.keyboard.press('Enter');
           await page.locator(MENU_LIST).waitFor({ state: 'visible' });
           await page.keyboard.press('Tab');
           assert.equal(await focused(), 'Canvas/PlacesMenu/List/SchoolButton');
           await page.keyboard.press('Tab');
           assert.equal(await focused(), 'Canvas/PlacesMenu/List/CanteenButton');
           await page.keyboard.press('Enter');
           await page.locator(byPath(PLACE('Canteen'))).waitFor({ state: 'visible' });
           await page.locator(MENU_LIST).waitFor({ state: 'hidden' });
           await page.keyboard.press('Tab');
           assert.match(await focused(), /^Canvas\/Places\/CanteenPanel\//,
                        'the next stop is inside the canteen\'s panel');
           await screenshot(page, 'desktop', 'places-menu');
           assertClean(problems);
         } finally {
           await context.close();
         }
       });
  });
});
