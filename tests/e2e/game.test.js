// The web game in a real browser, on a phone and on a desktop: the start screen, the first
// minutes of the day, walking by keyboard and by touch joystick, a hostile name, and the
// developer overlay. Any console error or page error fails the test that caused it.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, it } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const play = require('./play');
const { shownQuiz } = require('./quiz');

const { SCENE_MS, NAME_INPUT, START_BUTTON, HANDS, assertClean, logLines, readOpeningTalk,
        startWithName, studentAt, tapHintsAway } = play;
const WALK_MS = 3000;
const TEST_TIMEOUT = 45000;

const START_PANEL = 'Canvas/StartPanel';
const TIME_LEFT = (minutes) => `⏳ Sisa ${minutes} menit kegiatan`;  // the header's
const HOSTILE_NAME = '<img src=x onerror=alert(1)>';

function bpm(text) {
  const match = /^(\d+) bpm$/.exec(text || '');
  assert.ok(match, `heart rate text "${text}"`);
  return Number(match[1]);
}

function percent(text) {
  const match = /^(\d+)%$/.exec(text || '');
  assert.ok(match, `percentage text "${text}"`);
  return Number(match[1]);
}

function startPanelShown(page) {
  return page.locator(byPath(START_PANEL)).isVisible();
}

describe('web game', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  for (const viewportName of Object.keys(HANDS)) {
    const hands = HANDS[viewportName];

    describe(`${viewportName}: the start of the day`, () => {
      let session;
      let page;

      before(async () => {
        session = await openPage(browser, viewportName);
        page = session.page;
        page.setDefaultTimeout(SCENE_MS);
        await loadGame(page, server.url);
      });

      after(async () => {
        if (session) await session.context.close();
      });

      it('shows the start screen', { timeout: TEST_TIMEOUT }, async () => {
        assert.equal(await startPanelShown(page), true);
        assert.equal(await objectText(page, 'Canvas/StartPanel/Title'), 'Hari Sekolah Larivex');
        assert.equal(await page.locator(NAME_INPUT).isVisible(), true);
        assert.equal(await page.locator(START_BUTTON).isEnabled(), true);
        await screenshot(page, viewportName, 'start');
        assertClean(session.problems);
      });

      it('keeps the start screen when the name is empty', { timeout: TEST_TIMEOUT }, async () => {
        await hands.type(page, '');
        await hands.press(page, START_BUTTON);
        const lines = await eventually(() => logLines(page),
                                       (all) => all.includes('Nama belum diisi!'), SCENE_MS);
        assert.ok(lines.includes('Nama belum diisi!'), `log: ${JSON.stringify(lines)}`);
        assert.equal(await startPanelShown(page), true);
        assert.equal(await page.locator(byPath('Canvas/HUD')).count(), 0);
        assert.equal(await page.locator(NAME_INPUT).inputValue(), '');
        assertClean(session.problems);
      });

      it('starts the day with the typed name', { timeout: TEST_TIMEOUT }, async () => {
        assert.equal(await startWithName(page, hands, 'Ana'), 'Nama: Ana');
        assert.equal(await page.locator(byPath(START_PANEL)).count(), 0);
        const expected = [
          ['Canvas/HUD/CalorieText', 'Kalori: 0 kcal'],
          ['Canvas/HUD/TimeText', TIME_LEFT(480)],
          ['Canvas/Clock/DayText', 'Hari 1'],
          ['Canvas/Clock/PhaseText', 'Pagi'],
          ['Canvas/QuestPanel/QuestList/QuestRow1/Title', 'Jalan Pagi'],
          ['Canvas/QuestPanel/QuestList/QuestRow1/Percent', '0%'],
        ];
        for (const [objectPath, text] of expected) {
          assert.equal(await objectText(page, objectPath), text, objectPath);
        }
        assert.match(await objectText(page, 'Canvas/Clock/ClockText'), /^06:0\d$/);
        // 72 bpm at the start, easing down to 70 while the student stands.
        const resting = bpm(await objectText(page, 'Canvas/HeartRate/HeartRateText'));
        assert.ok(resting >= 70 && resting <= 72, `heart rate at the start: ${resting} bpm`);
        // The world comes a few frames after the page, once what the page shows is made.
        await page.locator('#world').waitFor({ state: 'visible', timeout: SCENE_MS });
        await screenshot(page, viewportName, 'main');
        assertClean(session.problems);
      });

      it('colours the fill of a bar from its fill image', { timeout: TEST_TIMEOUT }, async () => {
        // Two bars made as the DOM mirror makes them: one whose object carries a fill image
        // (its colour arrives clamped), one without, which keeps the page's own fill colour.
        const looks = await page.evaluate(() => {
          const SLIDER = 4;
          const IMAGE = 2;
          const look = (id, widgets, colour) => {
            LarivexDom.create(id, 0, widgets, `FillCheck${id}`);
            LarivexDom.setValue(id, 0, 1, 0.5);
            if (colour) LarivexDom.setFillColour(id, ...colour);
            const el = LarivexDom.element(id);
            const found = {
              fill: getComputedStyle(el.querySelector('.lx-fill')).backgroundColor,
              behind: getComputedStyle(el, '::before').content,
            };
            LarivexDom.remove(id);
            return found;
          };
          return {
            filled: look(0xfffffff0, SLIDER | IMAGE, [0.27, 0.945, 0.405, 1]),
            plain: look(0xfffffff1, SLIDER, null),
          };
        });
        assert.deepEqual(looks.filled, { fill: 'rgb(69, 241, 103)', behind: 'none' });
        assert.equal(looks.plain.fill, 'rgb(244, 162, 97)');  // --lx-warm
        assertClean(session.problems);
      });

      it('holds the clock while the opening talk is read, then runs it in real time',
         { timeout: TEST_TIMEOUT }, async () => {
           const read = () => page.evaluate((paths) => {
             const clock = document.querySelector(paths.clock).textContent;
             const bar = document.querySelector(paths.bar);
             return `${clock} ${bar.style.getPropertyValue('--lx-fraction')}`;
           }, { clock: byPath('Canvas/Clock/ClockText'), bar: byPath('Canvas/Clock/DayProgress') });
           // The talk's taps take seconds, each worth more than a game minute on a running clock.
           const talkBegan = await read();
           await readOpeningTalk(page, hands);
           assert.equal(await read(), talkBegan, 'the clock ran while the talk was read');
           const first = await read();
           const later = await eventually(read, (now) => now !== first, 5000);
           assert.notEqual(later, first, 'neither the clock nor the day bar moved');
           assert.equal(await objectText(page, 'Canvas/Clock/DayText'), 'Hari 1');
           assertClean(session.problems);
         });

      it('walks: the heart beats faster and the walk quest fills', { timeout: TEST_TIMEOUT },
         async () => {
           const questPercent = 'Canvas/QuestPanel/QuestList/QuestRow1/Percent';
           assert.equal(await objectText(page, questPercent), '0%');
           const before = bpm(await objectText(page, 'Canvas/HeartRate/HeartRateText'));
           const heart = await hands.walk(page, 'forward', async () => {
             await page.waitForTimeout(WALK_MS);
             const text = await objectText(page, 'Canvas/HeartRate/HeartRateText');
             await screenshot(page, viewportName, 'walking');
             return text;
           });
           assert.ok(bpm(heart) > Math.max(72, before),
                     `heart rate while walking: ${heart}, standing: ${before} bpm`);
           const walked = await objectText(page, questPercent);
           assert.ok(percent(walked) > 0, `walk quest after walking: ${walked}`);
           assertClean(session.problems);
         });
    });

    describe(`${viewportName}: pausing the day`, () => {
      it('the clock\'s pause button holds the clock and the heart until it is pressed again',
         { timeout: TEST_TIMEOUT }, async () => {
           const { context, page, problems } = await openPage(browser, viewportName);
           try {
             page.setDefaultTimeout(SCENE_MS);
             await loadGame(page, server.url);
             await startWithName(page, hands, 'Ana');
             await readOpeningTalk(page, hands);
             // The first day's hints come first; the student taps them away.
             await tapHintsAway(page, hands);
             const button = byPath('Canvas/Clock/DayPauseButton');
             const label = 'Canvas/Clock/DayPauseButton/Label';
             // An icon on its face; its name, said by a screen reader, in words.
             const named = () => page.locator(button).getAttribute('aria-label');
             assert.equal(await objectText(page, label), '⏸');
             assert.equal(await named(), '⏸ Jeda');
             const box = await page.locator(button).boundingBox();
             const clock = await page.locator(byPath('Canvas/Clock')).boundingBox();
             assert.ok(box.y >= clock.y && box.y + box.height <= clock.y + clock.height + 1 &&
                       box.x >= clock.x && box.x + box.width <= clock.x + clock.width + 1,
                       `the button ${JSON.stringify(box)} inside the clock ${JSON.stringify(clock)}`);
             await hands.press(page, button);
             await eventually(() => objectText(page, label), (t) => t === '▶', SCENE_MS);
             assert.equal(await named(), '▶ Lanjut');
             const read = async () => `${await objectText(page, 'Canvas/Clock/ClockText')} ` +
                 `${await objectText(page, 'Canvas/HeartRate/HeartRateText')}`;
             const paused = await read();
             // Two seconds of frames: more than two game minutes on a running clock.
             await page.evaluate(() => new Promise((done) => {
               const start = performance.now();
               const frame = (now) => (now - start >= 2000 ? done() : requestAnimationFrame(frame));
               requestAnimationFrame(frame);
             }));
             assert.equal(await read(), paused, 'the clock or the heart ran while paused');
             await screenshot(page, viewportName, 'paused');
             await hands.press(page, button);
             await eventually(() => objectText(page, label), (t) => t === '⏸', SCENE_MS);
             assert.equal(await named(), '⏸ Jeda');
             const clockAt = paused.split(' ')[0];
             const ran = await eventually(() => objectText(page, 'Canvas/Clock/ClockText'),
                                          (t) => t !== clockAt, 5000);
             assert.notEqual(ran, clockAt, 'the clock did not run again');
             assertClean(problems);
           } finally {
             await context.close();
           }
         });
    });

    describe(`${viewportName}: places of the school yard`, () => {
      it('opens the sports field\'s panel at its edge and closes it with Tutup',
         { timeout: TEST_TIMEOUT }, async () => {
           const { context, page, problems } = await openPage(browser, viewportName);
           try {
             page.setDefaultTimeout(SCENE_MS);
             await loadGame(page, server.url);
             await startWithName(page, hands, 'Ana');
             await readOpeningTalk(page, hands);
             const panel = page.locator(byPath('Canvas/Places/FieldPanel'));
             assert.equal(await panel.isVisible(), false);
             // The student starts north of the field: walking back reaches it.
             await hands.walk(page, 'back', () => panel.waitFor({ state: 'visible',
                                                                    timeout: 15000 }));
             assert.match(await objectText(page, 'Canvas/Places/FieldPanel/Title'),
                          /^Lapangan Olahraga/);
             await screenshot(page, viewportName, 'place');
             await hands.press(page, byPath('Canvas/Places/FieldPanel/CloseButton'));
             await panel.waitFor({ state: 'hidden', timeout: SCENE_MS });
             assertClean(problems);
           } finally {
             await context.close();
           }
         });
    });

    const walkUntil = (page, direction, done, what) =>
      play.walkUntil(page, hands, direction, done, what);

    describe(`${viewportName}: a school day`, () => {
      const CANTEEN = 'Canvas/Places/CanteenPanel';
      const card = (n) => `${CANTEEN}/Cards/CanteenFoodCard${n}`;

      // From the start: up the middle path to the canteen's row, then left to its door.
      async function walkToCanteen(page) {
        await walkUntil(page, 'forward', async () => (await studentAt(page)).z >= 3.6,
                        'the canteen\'s row is reached');
        const panel = page.locator(byPath(CANTEEN));
        await walkUntil(page, 'left', () => panel.isVisible(), 'the canteen\'s panel opens');
      }

      it('plans and eats in the canteen; after a reload the plan is there and nothing eaten counts',
         { timeout: 120000 }, async () => {
           const { context, page, problems } = await openPage(browser, viewportName);
           try {
             page.setDefaultTimeout(SCENE_MS);
             await loadGame(page, server.url);
             await startWithName(page, hands, 'Ana');
             await readOpeningTalk(page, hands);
             assert.equal(await objectText(page, 'Canvas/HUD/CalorieText'), 'Kalori: 0 kcal');
             assert.equal(await objectText(page, 'Canvas/Vitals/Calories/Value'),
                          '700 / 3000 kcal');
             await walkToCanteen(page);
             // The walk burned the body's own energy; the vitals panel shows it at once.
             const energy = /^(\d+) \/ 3000 kcal$/.exec(
                 await objectText(page, 'Canvas/Vitals/Calories/Value'));
             assert.ok(energy && Number(energy[1]) < 700, `energy after the walk: ${energy}`);
             assert.equal(await objectText(page, `${card(3)}/Name`), 'Apel');
             assert.equal(await objectText(page, `${card(3)}/Calories`), '58 kcal');
             await hands.press(page, byPath(`${card(3)}/PickButton`));
             await hands.press(page, byPath(`${card(1)}/EatButton`));
             // The apple is only planned: the rice eaten is what counts.
             const total = await eventually(() => objectText(page, 'Canvas/HUD/CalorieText'),
                                            (t) => t === 'Kalori: 270 kcal', SCENE_MS);
             assert.equal(total, 'Kalori: 270 kcal');
             assert.equal(await objectText(page, `${card(1)}/PickButton/Label`), 'Pilih');
             assert.equal(await objectText(page, `${card(3)}/PickButton/Label`), 'Batal');
             const lines = await logLines(page);
             assert.ok(lines.includes('Pilihan kurang sehat!'), 'white rice counts as a spike');
             // The vitals panel shows the body, graded: its fill colours reach the page.
             const fill = await page.locator(`${byPath('Canvas/Vitals/Calories/Bar')} .lx-fill`)
                              .evaluate((el) => getComputedStyle(el).backgroundColor);
             // Energy is a battery's orange, not an alarm's red.
             assert.equal(fill, 'rgb(242, 128, 26)');
             await screenshot(page, viewportName, 'canteen');

             await page.reload();
             await page.waitForFunction(
                 () => document.documentElement.classList.contains('lx-running'));
             await startWithName(page, hands, 'Ana');
             await readOpeningTalk(page, hands);
             assert.equal(await objectText(page, 'Canvas/HUD/CalorieText'), 'Kalori: 0 kcal',
                          'nothing eaten before the reload counts in the new day');
             await walkToCanteen(page);
             assert.equal(await objectText(page, 'Canvas/HUD/CalorieText'), 'Kalori: 0 kcal');
             assert.equal(await objectText(page, `${card(1)}/PickButton/Label`), 'Pilih');
             assert.equal(await objectText(page, `${card(3)}/PickButton/Label`), 'Batal');
             assert.equal(await objectText(page, `${card(2)}/PickButton/Label`), 'Pilih');
             assertClean(problems);
           } finally {
             await context.close();
           }
         });

      it('starts Belajar at school, ends the day at home with its evaluation and chart, plays again',
         { timeout: 120000 }, async () => {
           const { context, page, problems } = await openPage(browser, viewportName);
           try {
             page.setDefaultTimeout(SCENE_MS);
             await loadGame(page, server.url);
             await startWithName(page, hands, 'Ana');
             await readOpeningTalk(page, hands);
             const school = page.locator(byPath('Canvas/Places/SchoolPanel'));
             await walkUntil(page, 'forward', () => school.isVisible(),
                             'the school\'s panel opens');
             const belajar = 'Canvas/Places/SchoolPanel/Cards/SchoolActivityCard1';
             assert.equal(await objectText(page, `${belajar}/Name`), 'Belajar');
             assert.equal(await objectText(page, `${belajar}/Effect`), '-32 kcal | -30 menit');
             await hands.press(page, byPath(`${belajar}/StartButton`));
             const time = await eventually(() => objectText(page, 'Canvas/HUD/TimeText'),
                                           (t) => t === TIME_LEFT(450), SCENE_MS);
             assert.equal(time, TIME_LEFT(450));
             const lines = await logLines(page);
             const logged = lines.indexOf('[Activity Log] Belajar | -32 kcal | -30 menit');
             assert.ok(logged >= 0, 'the activity is logged');
             assert.equal(lines[logged + 1], 'Klik activity: Belajar');
             await screenshot(page, viewportName, 'activity');
             await hands.press(page, byPath('Canvas/Places/SchoolPanel/CloseButton'));
             await school.waitFor({ state: 'hidden' });

             await walkUntil(page, 'back', async () => (await studentAt(page)).z <= -11,
                             'the student is back at the houses\' row');
             const home = page.locator(byPath('Canvas/Places/HomePanel'));
             await walkUntil(page, 'left', () => home.isVisible(), 'home\'s panel opens');
             await hands.press(page, byPath('Canvas/Places/HomePanel/EndDayButton'));
             const screen = page.locator(byPath('Canvas/EndOfDay'));
             await screen.waitFor({ state: 'visible' });
             assert.equal(await objectText(page, 'Canvas/EndOfDay/Summary'),
                          'Nama: Ana\nYang kamu makan hari ini:\n• belum ada\n' +
                          '🍽️ Dimakan: 0 kcal (kebutuhan anak 13–15 tahun: 2050–2400 kcal sehari)\n' +
                          '🏃 Dibakar lewat kegiatan: 32 kcal\n' +
                          '🍬 Gula tambahan: 0 g (batas 50 g sehari)\n' +
                          '🏅 Poin: 40\n');  // the day's end and a day without a spike
             // A day without food is never a success, and never praised.
             assert.equal(await objectText(page, 'Canvas/EndOfDay/Verdict'),
                          'Misi gagal: kamu hanya makan 0 kcal, jauh di bawah kebutuhan harianmu ' +
                          '2050–2400 kcal.');
             assert.match(await objectText(page, 'Canvas/EndOfDay/Spike'),
                          /^Gula darahmu tidak melonjak hari ini; tertinggi \d+ mg\/dL pukul \d\d:\d\d\.$/);
             assert.match(await objectText(page, 'Canvas/EndOfDay/Advice'),
                          /^Kamu makan terlalu sedikit\. /);

             // The chart: a sample every quarter hour from 06:00 and the day's last reading,
             // one polyline inside the drawing, on the screen's width.
             const clock = /^(\d\d):(\d\d)$/.exec(await objectText(page, 'Canvas/Clock/ClockText'));
             assert.ok(clock, 'the clock shows the day\'s end');
             const minutes = (Number(clock[1]) - 6) * 60 + Number(clock[2]);
             const quarters = Math.floor(minutes / 15) + 1;
             const chart = await page.locator(`${byPath('Canvas/EndOfDay/Chart')} svg`).evaluate(
                 (svg) => {
                   const box = svg.viewBox.baseVal;
                   const lines = svg.querySelectorAll('polyline');
                   const points = lines.length === 1 ? Array.from(lines[0].points) : [];
                   return {
                     lines: lines.length,
                     count: points.length,
                     inside: points.every((p) => p.x >= 0 && p.x <= box.width &&
                                                 p.y >= 0 && p.y <= box.height),
                     width: svg.getBoundingClientRect().width,
                     right: svg.getBoundingClientRect().right,
                   };
                 });
             assert.equal(chart.lines, 1);
             // On a quarter hour the last reading may be the last sample itself.
             const counts = minutes % 15 === 0 ? [quarters, quarters + 1] : [quarters + 1];
             assert.ok(counts.includes(chart.count),
                       `${chart.count} points for a day ended at ${clock[0]}`);
             assert.ok(chart.inside, 'every point inside the drawing');
             assert.ok(chart.width > 200 && chart.right <= page.viewportSize().width,
                       `the chart is ${chart.width} px wide, its right edge at ${chart.right}`);
             await screenshot(page, viewportName, 'evaluation');

             // The day stands still behind its screen, with nothing to walk with; "Main lagi"
             // starts a fresh one, the student's next.
             assert.equal(await page.locator(byPath('Canvas/EndOfDay/CloseButton')).count(), 0);
             assert.equal(await page.locator('#lx-touch .lx-stick').isVisible(), false);
             await page.waitForTimeout(1500);
             assert.equal(await objectText(page, 'Canvas/Clock/ClockText'), clock[0]);
             await hands.press(page, byPath('Canvas/EndOfDay/PlayAgainButton'));
             await screen.waitFor({ state: 'hidden' });
             const fresh = await eventually(() => objectText(page, 'Canvas/HUD/TimeText'),
                                            (t) => t === TIME_LEFT(480), SCENE_MS);
             assert.equal(fresh, TIME_LEFT(480));
             assert.equal(await objectText(page, 'Canvas/HUD/NameText'), 'Nama: Ana');
             assert.equal(await objectText(page, 'Canvas/HUD/CalorieText'), 'Kalori: 0 kcal');
             // The new day's clock is built a frame or more after its header.
             assert.equal(await eventually(() => objectText(page, 'Canvas/Clock/DayText'),
                                           (t) => t !== null, SCENE_MS), 'Hari 2');
             if (viewportName === 'phone') await page.locator('#lx-touch .lx-stick').waitFor();
             assertClean(problems);
           } finally {
             await context.close();
           }
         });
    });

    describe(`${viewportName}: talking, quizzes, the lesson and leaving`, () => {
      const vital = async (page, name) =>
        Number(/^(\d+)/.exec(await objectText(page, `Canvas/Vitals/${name}/Value`))[1]);

      // The line's voice is served and the browser can read it: its length comes from the file.
      // The page keeps a voice's <audio> out of the document, on the Voice element.
      async function voiceLoaded(page, src) {
        const voice = page.locator(byPath('Canvas/Dialog/Voice'));
        const clip = await eventually(
            () => voice.evaluate((el) => el.lxMedia ?
                { src: el.lxMedia.getAttribute('src'), length: el.lxMedia.duration } : {}),
            (c) => c.src === src && c.length > 1, SCENE_MS);
        assert.equal(clip.src, src);
        assert.ok(clip.length > 1, `the voice ${src} lasts ${clip.length} s`);
      }

      async function readDialogToItsEnd(page) {
        const dialog = page.locator(byPath('Canvas/Dialog'));
        for (let tap = 0; tap < 20 && await dialog.isVisible(); tap++) {
          await hands.press(page, byPath('Canvas/Dialog/NextButton'));
        }
        await dialog.waitFor({ state: 'hidden' });
      }

      it('talks with the nurse at the clinic, each line with its voice', { timeout: 120000 },
         async () => {
           const { context, page, problems } = await openPage(browser, viewportName);
           try {
             page.setDefaultTimeout(SCENE_MS);
             await loadGame(page, server.url);
             await startWithName(page, hands, 'Ana');
             await readDialogToItsEnd(page);
             const clinic = page.locator(byPath('Canvas/Places/ClinicPanel'));
             // Its door's zone spans z from -12 to -8: down the middle path into that row, and
             // back up a little when a slow phone carried the student past it.
             await walkUntil(page, 'back', async () => (await studentAt(page)).z <= -9,
                             'the clinic\'s row is reached');
             if ((await studentAt(page)).z < -11.6) {
               await walkUntil(page, 'forward', async () => (await studentAt(page)).z >= -11,
                               'the clinic\'s row is reached again');
             }
             await walkUntil(page, 'right', () => clinic.isVisible(), 'the clinic\'s panel opens');
             await hands.press(page, byPath('Canvas/Places/ClinicPanel/TalkButton'));
             await page.locator(byPath('Canvas/Dialog')).waitFor({ state: 'visible' });
             assert.equal(await objectText(page, 'Canvas/Dialog/Name'), 'Kamu');
             // Nothing eaten yet, with the morning's energy left: the talk for any student.
             await voiceLoaded(page, 'content/voices/uks-tanya-01.m4a');
             await screenshot(page, viewportName, 'clinic');
             await readDialogToItsEnd(page);
             assertClean(problems);
           } finally {
             await context.close();
           }
         });

      it('reads the opening dialogue with taps, answers a quiz right and one wrong',
         { timeout: 120000 }, async () => {
           const { context, page, problems } = await openPage(browser, viewportName);
           try {
             page.setDefaultTimeout(SCENE_MS);
             await loadGame(page, server.url);
             await startWithName(page, hands, 'Ana');
             const dialog = page.locator(byPath('Canvas/Dialog'));
             await dialog.waitFor({ state: 'visible' });
             assert.equal(await objectText(page, 'Canvas/Dialog/Name'), 'Bu Sari (Perawat UKS)');
             await voiceLoaded(page, 'content/voices/pembuka-01.m4a');
             await screenshot(page, viewportName, 'dialog');
             for (let tap = 0; tap < 20 && await dialog.isVisible(); tap++) {
               await hands.press(page, byPath('Canvas/Dialog/NextButton'));
             }
             await dialog.waitFor({ state: 'hidden' });
             assert.ok((await logLines(page)).includes('Dialog selesai'));

             const school = page.locator(byPath('Canvas/Places/SchoolPanel'));
             await walkUntil(page, 'forward', () => school.isVisible(), 'the school\'s panel opens');
             const quiz = page.locator(byPath('Canvas/Quiz'));
             const consistency = await vital(page, 'Consistency');
             await hands.press(page, byPath('Canvas/Places/SchoolPanel/QuizButton'));
             // The quizzes and their options come in a drawn order: the right one by its text.
             const first = await shownQuiz(page);
             await hands.press(page, byPath(`Canvas/Quiz/Option${first.right}`));
             const right = await eventually(() => objectText(page, 'Canvas/Quiz/Feedback'),
                                            (t) => t && t.startsWith('✔ Benar!'), SCENE_MS);
             assert.match(right, /^✔ Benar!\nKamu mendapatkan:\n\+2 Konsistensi/);
             const after = await eventually(() => vital(page, 'Consistency'),
                                            (v) => v >= consistency + 2, SCENE_MS);
             assert.ok(after >= consistency + 2, `consistency ${consistency} → ${after}`);
             await screenshot(page, viewportName, 'quiz');
             await quiz.waitFor({ state: 'hidden' });
             // What the answer taught stays after the panel, and leaves the quiz button free.
             const fact = page.locator(byPath('Canvas/QuizFact'));
             assert.ok(await fact.isVisible(), 'the fact stays once the quiz panel has closed');
             assert.equal(await objectText(page, 'Canvas/QuizFact/Title'), 'Tahukah kamu?');
             assert.equal(await objectText(page, 'Canvas/QuizFact/Fact'), first.record.fact);
             await screenshot(page, viewportName, 'quiz-fact');

             const sugar = await vital(page, 'BloodSugar');
             await hands.press(page, byPath('Canvas/Places/SchoolPanel/QuizButton'));
             const second = await shownQuiz(page);
             assert.notEqual(second.question, first.question, 'the next press asks another quiz');
             await fact.waitFor({ state: 'hidden' });
             await hands.press(page, byPath(`Canvas/Quiz/Option${second.wrong}`));
             const wrong = await eventually(() => objectText(page, 'Canvas/Quiz/Feedback'),
                                            (t) => t && t.startsWith('✖ Salah'), SCENE_MS);
             // It costs stamina only, and says only that.
             assert.equal(wrong, '✖ Salah\nDampak:\n-5 Stamina');
             const kept = await vital(page, 'BloodSugar');
             assert.ok(Math.abs(kept - sugar) < 2, `blood sugar ${sugar} → ${kept}`);
             await quiz.waitFor({ state: 'hidden' });
             await hands.press(page, byPath('Canvas/QuizFact/CloseButton'));
             await fact.waitFor({ state: 'hidden' });
             assertClean(problems);
           } finally {
             await context.close();
           }
         });

      it('plays and seeks the lesson video, swipes its pages, then quits from home',
         { timeout: 120000 }, async () => {
           const { context, page, problems } = await openPage(browser, viewportName);
           try {
             page.setDefaultTimeout(SCENE_MS);
             await loadGame(page, server.url);
             await startWithName(page, hands, 'Ana');
             await readOpeningTalk(page, hands);
             const library = page.locator(byPath('Canvas/Places/LibraryPanel'));
             await walkUntil(page, 'forward', async () => (await studentAt(page)).z >= 3.6,
                             'the library\'s row is reached');
             await walkUntil(page, 'right', () => library.isVisible(), 'the library\'s panel opens');
             const controls = 'Canvas/Places/LibraryPanel/VideoControls';
             const duration = await eventually(() => objectText(page, `${controls}/Duration`),
                                               (t) => t === '00:36', SCENE_MS);
             assert.equal(duration, '00:36');  // the lesson lasts 36.9 seconds
             await hands.press(page, byPath(`${controls}/PlayButton`));
             const playing = await eventually(() => objectText(page, `${controls}/CurrentTime`),
                                              (t) => t !== '00:00', 15000);
             assert.notEqual(playing, '00:00', 'the video plays');
             // A tap three quarters along the bar seeks there.
             const bar = page.locator(`${byPath(`${controls}/ProgressBar`)} input`);
             const box = await bar.boundingBox();
             const spot = { x: Math.round(box.width * 0.75), y: Math.round(box.height / 2) };
             if (viewportName === 'phone') await bar.tap({ position: spot });
             else await bar.click({ position: spot });
             const seeked = await eventually(() => objectText(page, `${controls}/CurrentTime`),
                                             (t) => t >= '00:25', SCENE_MS);
             assert.ok(seeked >= '00:25', `after seeking: ${seeked}`);
             await screenshot(page, viewportName, 'lesson');
             // The second lesson, chosen by its button, plays from its start.
             await hands.press(page, byPath('Canvas/Places/LibraryPanel/Lessons/Lesson2'));
             const second = await eventually(() => objectText(page, `${controls}/Duration`),
                                             (t) => t === '01:17', SCENE_MS);
             assert.equal(second, '01:17');  // the glycemic index lesson lasts 77 seconds
             const secondPlaying = await eventually(
                 () => objectText(page, `${controls}/CurrentTime`),
                 (t) => t > '00:00' && t < '00:25', 15000);
             assert.ok(secondPlaying > '00:00' && secondPlaying < '00:25',
                       `the second lesson plays from its start: ${secondPlaying}`);
             await screenshot(page, viewportName, 'second-lesson');

             // Rewound, the lesson gives the panel back to its pages.
             await hands.press(page, byPath(`${controls}/StopButton`));
             const pages = byPath('Canvas/Places/LibraryPanel/Pages');
             await hands.swipe(page, pages);
             const scrolled = await eventually(
                 () => page.locator(pages).evaluate((el) => el.scrollLeft), (x) => x > 20, SCENE_MS);
             assert.ok(scrolled > 20, `the pages scrolled by ${scrolled}px`);
             await screenshot(page, viewportName, 'pages');

             await page.reload();
             await page.waitForFunction(
                 () => document.documentElement.classList.contains('lx-running'));
             await startWithName(page, hands, 'Ana');
             await readOpeningTalk(page, hands);
             const home = page.locator(byPath('Canvas/Places/HomePanel'));
             await walkUntil(page, 'left', () => home.isVisible(), 'home\'s panel opens');
             await hands.press(page, byPath('Canvas/Places/HomePanel/QuitButton'));
             await page.locator('#lx-goodbye').waitFor({ state: 'visible' });
             await screenshot(page, viewportName, 'goodbye');
             assertClean(problems);
           } finally {
             await context.close();
           }
         });
    });

    describe(`${viewportName}: a browser that knows WebGL2 but cannot make a context`, () => {
      it('says so in Indonesian once the world cannot be drawn, and the game stops',
         { timeout: TEST_TIMEOUT }, async () => {
           const { context, page, problems } = await openPage(browser, viewportName);
           try {
             await context.addInitScript(() => {
               const real = HTMLCanvasElement.prototype.getContext;
               HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                 return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
               };
             });
             await page.goto(server.url);
             const message = page.locator('#lx-unsupported');
             await message.waitFor({ state: 'visible', timeout: SCENE_MS });
             assert.match(await message.textContent(), /Browser ini belum mendukung WebAssembly\/WebGL2/);
             assert.equal(await page.evaluate(
                 () => document.documentElement.classList.contains('lx-running')), false);
             // No more frames: the frame-time ring stops growing.
             const frames = () => page.evaluate(() => window.LarivexUi.frameTimes('all').length);
             const before = await frames();
             await page.waitForTimeout(300);
             assert.equal(await frames(), before);
             assert.equal(problems.length, 1, problems.join('\n'));
             assert.match(problems[0],
                          /^console error: web: this browser cannot draw the world \(no WebGL2 context\)/);
           } finally {
             await context.close();
           }
         });
    });

    describe(`${viewportName}: a browser without WebAssembly`, () => {
      it('says so in Indonesian instead of starting', { timeout: TEST_TIMEOUT }, async () => {
        const { context, page, problems } = await openPage(browser, viewportName);
        try {
          await context.addInitScript(() => { delete window.WebAssembly; });
          await page.goto(server.url);
          const message = page.locator('#lx-unsupported');
          await message.waitFor({ state: 'visible', timeout: SCENE_MS });
          assert.match(await message.textContent(), /Browser ini belum mendukung WebAssembly/);
          assert.equal(await page.locator(NAME_INPUT).count(), 0);
          await screenshot(page, viewportName, 'unsupported');
          assertClean(problems);
        } finally {
          await context.close();
        }
      });
    });

    describe(`${viewportName}: hostile input and the developer overlay`, () => {
      it('shows a name made of markup as plain text', { timeout: TEST_TIMEOUT }, async () => {
        const { context, page, problems } = await openPage(browser, viewportName);
        try {
          const dialogs = [];
          page.on('dialog', (dialog) => {
            dialogs.push(dialog.message());
            dialog.dismiss().catch(() => {});
          });
          page.setDefaultTimeout(SCENE_MS);
          await loadGame(page, server.url);
          const shown = await startWithName(page, hands, HOSTILE_NAME);
          // Time for a broken image to fire its error handler.
          await page.waitForTimeout(500);
          await screenshot(page, viewportName, 'hostile-name');
          assert.deepEqual(dialogs, []);
          assert.equal(await page.locator(`${byPath('Canvas/HUD')} img`).count(), 0);
          assert.equal(await page.locator('img').count(), 0);
          assert.equal(shown, `Nama: ${HOSTILE_NAME}`);
          assertClean(problems);
        } finally {
          await context.close();
        }
      });

      it('opens the developer overlay with ?debug', { timeout: TEST_TIMEOUT }, async () => {
        const { context, page, problems } = await openPage(browser, viewportName);
        try {
          page.setDefaultTimeout(SCENE_MS);
          await loadGame(page, `${server.url}?debug`);
          await hands.press(page, START_BUTTON);
          const overlay = page.locator('#lx-debug');
          const rows = () => overlay.locator('.lx-debug-lines > div').allTextContents();
          const shown = await eventually(rows, (all) => all.includes('Nama belum diisi!'),
                                         SCENE_MS);
          assert.ok(shown.includes('Nama belum diisi!'), `overlay: ${JSON.stringify(shown)}`);
          assert.equal(await overlay.locator('.lx-debug-lines').isVisible(), true);
          await screenshot(page, viewportName, 'debug');
          assertClean(problems);
        } finally {
          await context.close();
        }
      });

      it('keeps the overlay closed without ?debug', { timeout: TEST_TIMEOUT }, async () => {
        const { context, page, problems } = await openPage(browser, viewportName);
        try {
          page.setDefaultTimeout(SCENE_MS);
          await loadGame(page, server.url);
          await hands.press(page, START_BUTTON);
          const lines = await eventually(() => logLines(page),
                                         (all) => all.includes('Nama belum diisi!'), SCENE_MS);
          assert.ok(lines.includes('Nama belum diisi!'), `log: ${JSON.stringify(lines)}`);
          assert.equal(await page.locator('#lx-debug').count(), 0);
          assertClean(problems);
        } finally {
          await context.close();
        }
      });
    });
  }
});
