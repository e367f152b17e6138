// Two days of one student on a phone held upright (390×844), by touch only: a healthy day and
// a sugary one, each taken through the places menu and ended at home. Their end screens are
// photographed and set side by side in output/phone-two-days.png, and what they say must
// differ where the days differ: a success and praise against a failed mission, no spike
// against a spike after a sweet drink, sugar within the limit against sugar far over it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');
const {
  useServerAndBrowser, openPage, loadGame, screenshot, objectText, byPath, eventually,
} = require('./harness');
const { SCENE_MS, HANDS, HINTS, assertClean, startWithName, tapHintsAway } = require('./play');
const { shownQuiz } = require('./quiz');

const DAY_TIMEOUT = 480000;  // a loaded machine's headless Chromium runs game time slowly
const OUTPUT = path.join(__dirname, 'output');
const MENU_BUTTON = byPath('Canvas/PlacesMenu/MenuButton');
const MENU_LIST = byPath('Canvas/PlacesMenu/List');
const PLACE = (name) => `Canvas/Places/${name}Panel`;
const END = 'Canvas/EndOfDay';

// The cards' places in their panels' lists (content/places/rumah.json, kantin.json,
// sekolah.json, lapangan.json).
const HOME = { nasi_putih: 1, telur_dadar: 2, tempe_goreng: 3, ikan_bakar: 4, sayur_bayam: 5,
               sayur_asem: 6, susu_sapi: 9, teh_manis: 10, air_putih: 11 };
const CANTEEN = { nasi_putih: 1, tempe_goreng: 2, apel: 3, teh_manis: 5, nasi_uduk: 6,
                  mi_ayam: 7, ayam_goreng: 11, tahu_goreng: 16, sayur_asem: 18, jeruk_manis: 21,
                  bakwan: 22, kerupuk_udang: 23, air_putih: 24, es_sirup: 26, minuman_soda: 27 };
const SCHOOL = { belajar: 1, piket: 2, jalan_ke_kelas: 3, berkebun: 4, main_gim: 5 };
const FIELD = { olahraga: 1, sepak_bola: 2, bulu_tangkis: 3, basket: 4, bersepeda: 5 };

describe('a healthy day and a sugary day, side by side', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });
  const hands = HANDS.phone;
  const tap = (page, selector) => hands.press(page, selector);

  // Every word on the screen is Indonesian, with one spelling of the energy unit.
  async function assertIndonesian(page) {
    const shown = await page.evaluate(() => document.body.innerText);
    for (const word of [/Day /, /Morning/, /Afternoon/, /Evening/, /Night/, /Consistency/,
                        /kkal/]) {
      assert.doesNotMatch(shown, word);
    }
  }

  async function open(page, name) {
    await assertIndonesian(page);
    await tap(page, MENU_BUTTON);
    await page.locator(MENU_LIST).waitFor({ state: 'visible' });
    await tap(page, byPath(`Canvas/PlacesMenu/List/${name}Button`));
    await page.locator(byPath(PLACE(name))).waitFor({ state: 'visible' });
  }

  // What a finger at the element's centre would touch: the element itself, or what covers it.
  async function underFinger(page, selector) {
    const box = await page.locator(selector).boundingBox();
    if (!box) return { box, hit: false };
    const hit = await page.evaluate(({ x, y, selector }) => {
      const el = document.elementFromPoint(x, y);
      const target = document.querySelector(selector);
      return !!el && !!target && (el === target || target.contains(el));
    }, { x: box.x + box.width / 2, y: box.y + box.height / 2, selector });
    return { box, hit };
  }

  // A finger drawn across the strip of cards, leftward to bring later cards in, rightward for
  // earlier ones.
  async function swipeStrip(page, strip, leftward) {
    const box = await page.locator(strip).boundingBox();
    const y = box.y + box.height * 0.3;
    const from = box.x + box.width * (leftward ? 0.85 : 0.15);
    const to = box.x + box.width * (leftward ? 0.35 : 0.65);
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ ...p, id: 3, radiusX: 8, radiusY: 8, force: 1 })),
    });
    await touch('touchStart', [{ x: from, y }]);
    for (let step = 1; step <= 10; step++) {
      await touch('touchMove', [{ x: from + (to - from) * step / 10, y }]);
    }
    await touch('touchEnd', []);
    await cdp.detach();
  }

  // A card's button in a strip the player swipes: swiped until the finger would land on it,
  // and tapped there once the strip has come to rest.
  async function tapInStrip(page, strip, selector) {
    await page.locator(strip).scrollIntoViewIfNeeded();
    for (let swipes = 0; swipes < 40; swipes++) {
      const stripBox = await page.locator(strip).boundingBox();
      let { box, hit } = await underFinger(page, selector);
      // Resting: the same place over a few frames.
      for (let still = 0; still < 3;) {
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
        const now = await underFinger(page, selector);
        still = now.box.x === box.x ? still + 1 : 0;
        ({ box, hit } = now);
      }
      if (hit) {
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        return;
      }
      await swipeStrip(page, strip, box.x + box.width / 2 > stripBox.x + stripBox.width / 2);
    }
    assert.fail(`no swipe brings ${selector} under the finger`);
  }

  // Each helping tapped, and counted once eaten: the panel names it, and the header's calories
  // grow by its kcal.
  async function eat(page, place, cards, foods) {
    await open(page, place);
    for (const food of foods) {
      const card = `${PLACE(place)}/Cards/${place}FoodCard${cards[food]}`;
      const name = await objectText(page, `${card}/Name`);
      const kcal = Number(/^(\d+) kcal$/.exec(await objectText(page, `${card}/Calories`))[1]);
      const calories = async () => {
        const shown = /^Kalori: (-?\d+) kcal$/.exec(
            (await objectText(page, 'Canvas/HUD/CalorieText')) || '');
        return shown ? Number(shown[1]) : NaN;
      };
      const before = await calories();
      const notes = [`${name} dimakan.`, `${name} diminum.`];
      await tapInStrip(page, byPath(`${PLACE(place)}/Cards`), byPath(`${card}/EatButton`));
      const note = await eventually(() => objectText(page, `${PLACE(place)}/MealNote`),
                                    (t) => t && notes.some((n) => t.startsWith(n)), SCENE_MS);
      assert.ok(note && notes.some((n) => note.startsWith(n)), `${food} is eaten: ${note}`);
      const after = await eventually(calories, (c) => c === before + kcal, SCENE_MS);
      assert.equal(after, before + kcal, `${food} adds its ${kcal} kcal`);
    }
  }

  async function activities(page, place, cards, names) {
    await open(page, place);
    for (const name of names) {
      // Only an activity takes minutes off the header's minutes left.
      const before = await objectText(page, 'Canvas/HUD/TimeText');
      await tapInStrip(
          page, byPath(`${PLACE(place)}/Cards`),
          byPath(`${PLACE(place)}/Cards/${place}ActivityCard${cards[name]}/StartButton`));
      const after = await eventually(() => objectText(page, 'Canvas/HUD/TimeText'),
                                     (t) => t && t !== before, SCENE_MS);
      assert.ok(after && after !== before, `${name} takes its minutes: ${before}`);
    }
  }

  // Each a wrong option, picked by its text: the game draws the quizzes' and options' order.
  async function wrongAnswers(page, count) {
    await open(page, 'School');
    const quiz = page.locator(byPath('Canvas/Quiz'));
    for (let n = 0; n < count; n++) {
      await tap(page, byPath(`${PLACE('School')}/QuizButton`));
      const shown = await shownQuiz(page);
      await tap(page, byPath(`Canvas/Quiz/Option${shown.wrong}`));
      await eventually(() => objectText(page, 'Canvas/Quiz/Feedback'),
                       (t) => t && t.startsWith('✖ Salah'), SCENE_MS);
      await quiz.waitFor({ state: 'hidden' });
    }
  }

  async function endAtHome(page, shot) {
    await open(page, 'Home');
    await tap(page, byPath(`${PLACE('Home')}/EndDayButton`));
    await page.locator(byPath(END)).waitFor({ state: 'visible' });
    await assertIndonesian(page);
    const screen = {};
    for (const part of ['Summary', 'Verdict', 'Spike', 'Advice']) {
      screen[part] = await objectText(page, `${END}/${part}`);
    }
    await page.locator(byPath(`${END}/PlayAgainButton`)).waitFor({ state: 'visible' });
    await screenshot(page, 'phone-two-days', shot);
    // The whole evaluation, as long as it is, for the side-by-side picture: a phone as tall as
    // the screen's words, for the picture only.
    const phone = page.viewportSize();
    const tall = await page.locator(byPath(END)).evaluate((el) => el.scrollHeight);
    await page.setViewportSize({ width: phone.width, height: Math.max(phone.height, tall + 80) });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    const picture = await page.locator(byPath(END)).screenshot();
    await page.setViewportSize(phone);
    return { screen, picture };
  }

  // The nurse's opening talk, tapped to its end: each day begins with it.
  async function readOpening(page) {
    const dialog = page.locator(byPath('Canvas/Dialog'));
    await dialog.waitFor({ state: 'visible' });
    for (let taps = 0; taps < 20 && await dialog.isVisible(); taps++) {
      await tap(page, byPath('Canvas/Dialog/NextButton'));
    }
    await dialog.waitFor({ state: 'hidden' });
    // Hints shown after it, over the places menu's button, are tapped away too; they come
    // with the talk's end, by the game's next frames.
    await page.evaluate(() => new Promise((done) => {
      requestAnimationFrame(() => requestAnimationFrame(() => done()));
    }));
    if (await page.locator(byPath(HINTS[0])).isVisible()) await tapHintsAway(page, hands);
  }

  async function playDay(page, name, steps) {
    await loadGame(page, server.url);
    await startWithName(page, hands, name);
    await readOpening(page);
    return steps();
  }

  it('ends a healthy and a sugary day with different, true screens', { timeout: DAY_TIMEOUT },
     async () => {
       const { context, page, problems } = await openPage(browser, 'phone');
       try {
         page.setDefaultTimeout(SCENE_MS);
         // Breakfast at home, a morning of lessons and sport, a lunch of rice with lauk, sayur
         // and fruit, football after it, fruit in the afternoon, dinner at home.
         const healthy = await playDay(page, 'Ana', async () => {
           await eat(page, 'Home', HOME,
                     ['nasi_putih', 'telur_dadar', 'sayur_bayam', 'susu_sapi', 'air_putih']);
           await activities(page, 'School', SCHOOL,
                            ['belajar', 'piket', 'jalan_ke_kelas', 'berkebun']);
           await activities(page, 'Field', FIELD, ['olahraga', 'bulu_tangkis', 'basket']);
           await eat(page, 'Canteen', CANTEEN, ['nasi_putih', 'tempe_goreng', 'sayur_asem',
                                                'ayam_goreng', 'air_putih', 'apel']);
           await screenshot(page, 'phone-two-days', 'lunch');
           await activities(page, 'Field', FIELD, ['sepak_bola', 'bersepeda']);
           await activities(page, 'School', SCHOOL, ['belajar', 'belajar', 'piket']);
           await eat(page, 'Canteen', CANTEEN, ['apel', 'jeruk_manis']);
           await activities(page, 'School', SCHOOL, ['belajar', 'belajar', 'belajar', 'berkebun']);
           await eat(page, 'Home', HOME,
                     ['nasi_putih', 'ikan_bakar', 'sayur_asem', 'tempe_goreng', 'susu_sapi']);
           return endAtHome(page, 'healthy');
         });
         // "Main lagi" starts the next day.
         await tap(page, byPath(`${END}/PlayAgainButton`));
         await page.locator(byPath(END)).waitFor({ state: 'hidden' });
         // The next day's scene is built after the end screen goes: wait for its header.
         assert.equal(await eventually(() => objectText(page, 'Canvas/HUD/CalorieText'),
                                       (t) => t === 'Kalori: 0 kcal', SCENE_MS),
                      'Kalori: 0 kcal');

         // Sweet tea for breakfast, fried snacks and a soda, three wrong answers, the phone
         // game, a lunch of nasi uduk with kerupuk, soda and es sirup, dinner at home.
         const sugary = await (async () => {
           await readOpening(page);
           await eat(page, 'Home', HOME, ['teh_manis', 'teh_manis']);
           await eat(page, 'Canteen', CANTEEN, ['bakwan', 'tahu_goreng', 'minuman_soda']);
           await wrongAnswers(page, 3);
           await activities(page, 'School', SCHOOL, ['main_gim']);
           await eat(page, 'Canteen', CANTEEN, ['nasi_uduk', 'kerupuk_udang', 'ayam_goreng',
                                                'minuman_soda', 'mi_ayam', 'es_sirup']);
           await activities(page, 'School', SCHOOL, ['main_gim']);
           await eat(page, 'Home', HOME, ['nasi_putih', 'tempe_goreng']);
           return endAtHome(page, 'sugary');
         })();

         const h = healthy.screen;
         const s = sugary.screen;
         assert.match(h.Verdict, /^Misi berhasil! Kamu makan 2130 kcal, sesuai kebutuhan/);
         assert.match(h.Spike, /^Gula darahmu tidak melonjak hari ini; tertinggi \d+ mg\/dL/);
         assert.match(h.Advice, /^Hebat! /);
         assert.match(h.Summary, /• Nasi putih ×3: 810 kcal\n/);
         assert.match(h.Summary, /🍽️ Dimakan: 2130 kcal /);
         assert.match(h.Summary, /🍬 Gula tambahan: 0 g \(batas 50 g sehari\)/);

         assert.match(s.Verdict, /^Misi gagal: \d+ pilihan kurang sehat, padahal kesempatanmu hanya 5\.$/);
         assert.match(s.Spike, /^Lonjakan tertinggi: (1[4-9]\d) mg\/dL pukul \d\d:\d\d, setelah minum /);
         assert.match(s.Advice, /^Hari ini kamu mendapat 134 g gula tambahan, lebih dari batas 50 g/);
         assert.match(s.Summary, /• Teh manis ×2: 196 kcal\n/);
         assert.match(s.Summary, /• Minuman soda ×2: 278 kcal\n/);
         assert.match(s.Summary, /🍬 Gula tambahan: 134 g, lebih dari batas 50 g sehari!/);
         assert.doesNotMatch(s.Advice, /Hebat|Pertahankan/);

         // The listed helpings add up to the calories eaten, on both screens.
         for (const [day, screen] of [['healthy', h], ['sugary', s]]) {
           const listed = [...screen.Summary.matchAll(/^• .*: (\d+) kcal$/gm)]
                              .reduce((sum, m) => sum + Number(m[1]), 0);
           const eaten = Number(/Dimakan: (\d+) kcal/.exec(screen.Summary)[1]);
           assert.equal(listed, eaten, `the ${day} day's list adds up to what it ate`);
         }
         for (const words of [...Object.values(h), ...Object.values(s)]) {
           assert.doesNotMatch(words, /kkal|\bkal\b|HASIL AKHIR/);
         }

         // Both evaluations side by side, as a teacher would compare them.
         const data = (png) => `data:image/png;base64,${png.toString('base64')}`;
         const board = await context.newPage();
         await board.setViewportSize({ width: 800, height: 1200 });
         await board.setContent(
             `<body style="margin:0;display:flex;gap:20px;background:#222;align-items:flex-start">
                <img src="${data(healthy.picture)}" style="width:390px">
                <img src="${data(sugary.picture)}" style="width:390px"></body>`);
         await board.waitForFunction(() => Array.from(document.images).every((i) => i.complete));
         fs.mkdirSync(OUTPUT, { recursive: true });
         await board.screenshot({ path: path.join(OUTPUT, 'phone-two-days.png'), fullPage: true });
         await board.close();
         assertClean(problems);
       } finally {
         await context.close();
       }
     });
});
