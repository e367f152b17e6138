// What a newcomer meets: the served build holds no developer pages, and leaving the page asks
// first only while a day runs (its record is not kept across a reload), never on the start
// screen or once the day has ended.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const { useServerAndBrowser, openPage, loadGame, byPath } = require('./harness');
const { SCENE_MS, NAME_INPUT, START_BUTTON, HANDS, assertClean } = require('./play');

const TEST_TIMEOUT = 90000;
const DIALOG = byPath('Canvas/Dialog');
const MENU_BUTTON = byPath('Canvas/PlacesMenu/MenuButton');
const HOME = byPath('Canvas/Places/HomePanel');

// Reloads the page and reports whether the browser asked before leaving; a question is
// answered "stay", so the page and its day remain.
async function reloadAsks(page) {
  let asked = false;
  const answer = (dialog) => {
    if (dialog.type() === 'beforeunload') asked = true;
    dialog.dismiss().catch(() => {});
  };
  page.on('dialog', answer);
  try {
    // A reload that is refused never finishes loading: give it a moment, then look.
    await page.reload({ timeout: 3000 }).catch(() => {});
    await page.waitForTimeout(300);
  } finally {
    page.off('dialog', answer);
  }
  return asked;
}

describe('a newcomer\'s first run', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  it('serves no developer pages', { timeout: TEST_TIMEOUT }, async () => {
    const { context, page } = await openPage(browser, 'desktop');
    try {
      const response = await page.request.get(new URL('world-demo.html', server.url).href);
      assert.equal(response.status(), 404);
    } finally {
      await context.close();
    }
  });

  it('asks before leaving during a day only', { timeout: TEST_TIMEOUT }, async () => {
    const { context, page, problems } = await openPage(browser, 'desktop');
    try {
      page.setDefaultTimeout(SCENE_MS);
      await loadGame(page, server.url);
      // Typed first, so the page has the user's gesture a browser needs before it may ask.
      await page.locator(NAME_INPUT).fill('Ana');
      await page.locator(NAME_INPUT).click();
      assert.equal(await reloadAsks(page), false, 'the start screen is left without a question');

      await loadGame(page, server.url);
      await page.locator(NAME_INPUT).fill('Ana');
      await page.locator(START_BUTTON).click();
      await page.locator(byPath('Canvas/HUD/NameText')).waitFor({ state: 'attached' });
      assert.equal(await reloadAsks(page), true, 'leaving during the day asks first');
      assert.equal(await page.locator(byPath('Canvas/HUD/NameText')).count(), 1,
                   'staying keeps the day');

      // The day ends at home; after it, leaving asks no more.
      const dialog = page.locator(DIALOG);
      for (let clicks = 0; clicks < 20 && await dialog.isVisible(); clicks++) {
        await HANDS.desktop.press(page, byPath('Canvas/Dialog/NextButton'));
      }
      await dialog.waitFor({ state: 'hidden' });
      await page.locator(MENU_BUTTON).click();
      await page.locator(byPath('Canvas/PlacesMenu/List/HomeButton')).click();
      await page.locator(HOME).waitFor({ state: 'visible' });
      await page.locator(byPath('Canvas/Places/HomePanel/EndDayButton')).click();
      await page.locator(byPath('Canvas/EndOfDay')).waitFor({ state: 'visible' });
      assert.equal(await reloadAsks(page), false, 'after the day\'s end the page is left freely');
      assertClean(problems);
    } finally {
      await context.close();
    }
  });
});
