// What the browser tests share: the game served by `larivex play`, a headless Chromium of the
// machine's own (never a downloaded one), phone and desktop pages that record every console
// error and page error, and screenshots in output/.
'use strict';

const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { after, before } = require('node:test');
const { chromium } = require('playwright-core');

const HERE = __dirname;
const REPO = path.resolve(HERE, '..', '..');
const PROGRAM = path.resolve(
    HERE, process.env.LARIVEX_PROGRAM || path.join(REPO, 'build/debug/apps/larivex/larivex'));
const DIST = path.resolve(HERE, process.env.LARIVEX_WEB_DIST || path.join(REPO, 'build/web/dist'));
const OUTPUT = path.join(HERE, 'output');

const STARTUP_MS = 15000;

const VIEWPORTS = {
  phone: {
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  },
  // The smallest phones still sold, and a phone held sideways.
  small: {
    viewport: { width: 360, height: 640 },
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
  },
  sideways: {
    viewport: { width: 844, height: 390 },
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
  },
  desktop: {
    viewport: { width: 1280, height: 800 },
    deviceScaleFactor: 1,
    isMobile: false,
    hasTouch: false,
  },
};

// Starts `larivex play` on a free port; resolves once it has printed the address it serves.
function startServer() {
  for (const [what, where] of [['the larivex program', PROGRAM], ['the web build', DIST]]) {
    if (!fs.existsSync(where)) throw new Error(`${what} is missing: ${where}`);
  }
  const child = spawn(PROGRAM, ['play', '--dir', DIST, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  // A test run that dies must not leave the server behind.
  const killOnExit = () => child.kill('SIGTERM');
  process.once('exit', killOnExit);
  child.once('exit', () => process.removeListener('exit', killOnExit));
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const stop = () => new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once('exit', () => resolve());
    child.kill('SIGTERM');
  });
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    const timer = setTimeout(() => {
      lines.close();
      stop().then(() => reject(new Error(`larivex play printed no address: ${stderr}`)));
    }, STARTUP_MS);
    const fail = (error) => {
      clearTimeout(timer);
      lines.close();
      reject(error);
    };
    child.once('error', fail);
    child.once('exit', (code, signal) => {
      fail(new Error(`larivex play ended (${signal || code}) before serving: ${stderr}`));
    });
    lines.once('line', (line) => {
      clearTimeout(timer);
      lines.close();
      child.removeAllListeners('exit');
      const match = /^Larivex: (http:\/\/127\.0\.0\.1:\d+\/)\s*$/.exec(line);
      if (!match) {
        stop().then(() => reject(new Error(`unexpected first line of larivex play: ${line}`)));
        return;
      }
      // Drain the rest so the server never blocks on a full pipe.
      child.stdout.resume();
      resolve({ url: match[1], stop });
    });
  });
}

function chromiumPath() {
  if (process.env.LARIVEX_CHROMIUM) return process.env.LARIVEX_CHROMIUM;
  try {
    return execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
  } catch (error) {
    throw new Error('no Chromium: install Debian\'s chromium or set LARIVEX_CHROMIUM');
  }
}

function launchBrowser() {
  const args = [];
  // Chromium's sandbox refuses to start as root.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// A fresh page of one viewport (with `extra` context options over it, e.g. reduced motion or
// another size); `problems` collects its console errors and page errors.
async function openPage(browser, viewportName, extra = {}) {
  const options = VIEWPORTS[viewportName];
  if (!options) throw new Error(`unknown viewport ${viewportName}`);
  const context = await browser.newContext({ ...options, locale: 'id-ID', ...extra });
  // The game keeps its log lines for the tests that read them.
  await context.addInitScript(() => { window.larivexKeepLog = true; });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    const where = message.location() && message.location().url;
    problems.push(`console error: ${message.text()}${where ? ` (${where})` : ''}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.stack || error}`));
  return { context, page, problems, viewportName };
}

// Loads the game and waits until its first screen is built.
async function loadGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.classList.contains('lx-running'),
                             null, { timeout: STARTUP_MS });
}

async function screenshot(page, viewportName, screen) {
  fs.mkdirSync(OUTPUT, { recursive: true });
  const file = path.join(OUTPUT, `${viewportName}-${screen}.png`);
  await page.screenshot({ path: file });
  return file;
}

// The text of the UI object at `objectPath` without its child objects' texts; null while the
// page has no such object.
function objectText(page, objectPath) {
  return page.evaluate((selector) => {
    const el = document.querySelector(selector);
    if (!el) return null;
    let text = '';
    for (const node of el.childNodes) if (node.nodeType === 3) text += node.data;
    return text;
  }, byPath(objectPath));
}

function byPath(objectPath) {
  return `[data-path="${objectPath}"]`;
}

// Reads until `accept` takes the value or `timeoutMs` passes; returns the last value read, so
// the caller's assertion shows what the page had.
async function eventually(read, accept, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await read();
    if (accept(value) || Date.now() >= end) return value;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// For a suite: the game's server and a browser, started before its tests and stopped after
// them; `take(server, browser)` receives both once they are up.
function useServerAndBrowser(take) {
  let server;
  let browser;
  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
    take(server, browser);
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });
}

module.exports = {
  DIST, OUTPUT, PROGRAM, VIEWPORTS,
  startServer, launchBrowser, useServerAndBrowser, openPage, loadGame, screenshot, objectText,
  byPath, eventually,
};
