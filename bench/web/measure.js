// The web game's figures and their goals, measured in one run in the machine's own headless
// Chromium against `larivex play` on this machine, at a phone's viewport (390×844, device scale
// 3, touch), each printed beside its goal with PASS or FAIL:
//   wire        the bytes that cross the wire until the start screen is usable, as served
//               (the browser's own Accept-Encoding; transfer sizes with headers, as DevTools
//               counts them); video and audio are listed apart and not counted
//   start-up    navigation to the usable start screen, median of fresh loads (each in a new
//               browser context, nothing cached), plain and on a 1.6 Mbps / 150 ms link with
//               the CPU slowed 4×
//   frames      the interval between animation frames (median, 95th percentile) on a blank page,
//               on the start screen and while the student walks, all in this run
//   long tasks  tasks over 50 ms after the start screen is usable, plain and slowed
//   day screen  from the tap on "Mulai" until the day's page is whole (built over frames) and its
//               world drawn, slowed
//   C++ frame   the game's own timing of its frame work while walking with the CPU slowed 4×
//               (LarivexUi.frameTimes()): the engine frame with the DOM sync, and beside it the
//               world's update and drawing (performance.now() steps by 0.1 ms here, so the mean
//               is shown too)
//   stalls      for the small responses (under 64 KB on the wire), the time from a response's
//               first byte to its last; Nagle meeting delayed ACKs shows as 40 ms
//   revisit     a second visit from the browser's HTTP cache (service worker blocked) on the
//               slow link, with and without the slowed CPU
//   memory      the WebAssembly memory after the walk
//   axe         axe-core on the start screen, the day, the places menu, each place panel and
//               the evaluation (tests/e2e/axe.js); any violation fails
// The start screen is usable once the page runs and the name field is visible and enabled.
// Prints the machine's load first: the figures of a loaded machine are slower.
// Exits 1 when a figure misses its goal or axe finds a violation, 2 when the measurement itself
// failed (the page logged errors, a screen did not come).
//
// Uses the browser tests' harness and their playwright-core (tests/e2e/node_modules):
//   node bench/web/measure.js   (or `make bench-web`, which builds everything first)
// LARIVEX_PROGRAM, LARIVEX_WEB_DIST and LARIVEX_CHROMIUM choose other builds and browsers.
'use strict';

const { execFileSync } = require('node:child_process');
const path = require('node:path');

const REPO = path.resolve(__dirname, '..', '..');
// The harness resolves these from its own folder; here they are relative to where we run.
for (const name of ['LARIVEX_PROGRAM', 'LARIVEX_WEB_DIST']) {
  if (process.env[name]) process.env[name] = path.resolve(process.env[name]);
}

let harness;
let axe;
try {
  harness = require(path.join(REPO, 'tests', 'e2e', 'harness.js'));
  axe = require(path.join(REPO, 'tests', 'e2e', 'axe.js'));
} catch (error) {
  console.error(`bench-web: cannot load the browser tests' harness or axe check (${error.message});` +
                ' run `npm ci` in tests/e2e, or `make bench-web`');
  process.exit(2);
}
const { VIEWPORTS, startServer, launchBrowser, byPath } = harness;

const KB = 1024;
const MB = 1024 * 1024;
const LINK = {
  offline: false,
  latency: 150,                   // ms of round trip
  downloadThroughput: 1.6e6 / 8,  // bytes per second
  uploadThroughput: 1.6e6 / 8,
};
const CPU_SLOWDOWN = 4;
const PLAIN_LOADS = 5;
const SLOW_LOADS = 3;
const BLANK_MS = 4000;
const START_SCREEN_MS = 3000;
const WALK_MS = 5000;
const SMALL_BYTES = 64 * KB;
const LOAD_TIMEOUT_MS = 60000;
const SCENE_TIMEOUT_MS = 20000;

const NAME_INPUT = `${byPath('Canvas/StartPanel/NameInput')} input`;
const START_BUTTON = byPath('Canvas/StartPanel/StartButton');
const NAME_TEXT = byPath('Canvas/HUD/NameText');
const DIALOG = byPath('Canvas/Dialog');
const MENU_BUTTON = byPath('Canvas/PlacesMenu/MenuButton');
const MENU_LIST = byPath('Canvas/PlacesMenu/List');
const PLACES = ['Canteen', 'School', 'Field', 'Library', 'Clinic', 'Home'];
const MEDIA = /^(video|audio)\//;
const MEDIA_FILE = /\.(mp4|webm|ogv|mov|m4v|mp3|ogg|oga|opus|wav|m4a|aac|flac)$/i;

// Runs in the page before its own scripts: notes the moment the start screen becomes usable
// and which resources had arrived by then, and keeps every long task.
function watchPage(selector) {
  window.lxLongTasks = [];
  try {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.lxLongTasks.push({ start: entry.startTime, duration: entry.duration });
      }
    }).observe({ type: 'longtask', buffered: true });
  } catch (error) {
    window.lxLongTasks = null;  // this browser cannot tell
  }
  function usable() {
    if (!document.documentElement.classList.contains('lx-running')) return false;
    const input = document.querySelector(selector);
    if (!input || input.disabled) return false;
    return input.getClientRects().length > 0 && getComputedStyle(input).visibility !== 'hidden';
  }
  function check() {
    if (window.lxBench) return true;
    if (!usable()) return false;
    const at = performance.now();
    const resources = performance.getEntriesByType('resource')
                          .filter((entry) => entry.responseEnd <= at)
                          .map((entry) => entry.name);
    window.lxBench = { usableMs: at, resources };
    return true;
  }
  const observer = new MutationObserver(() => {
    if (check()) observer.disconnect();
  });
  observer.observe(document, { subtree: true, childList: true, attributes: true });
  const poll = () => {
    if (!check()) requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
}

function isMedia(file) {
  return MEDIA.test(file.type) || MEDIA_FILE.test(file.url);
}

async function newContext(browser) {
  const context = await browser.newContext({ ...VIEWPORTS.phone, locale: 'id-ID',
                                             serviceWorkers: 'block' });
  await context.addInitScript(watchPage, NAME_INPUT);
  return context;
}

// One visit in a page of context, on the slow link and CPU when asked: the time to the usable
// start screen and what each response cost on the wire.
async function visit(context, url, { slowLink = false, slowCpu = false } = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message || error}`));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  if (slowLink) await cdp.send('Network.emulateNetworkConditions', LINK);
  if (slowCpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  const responses = new Map();
  const entry = (id) => {
    if (!responses.has(id)) responses.set(id, {});
    return responses.get(id);
  };
  cdp.on('Network.requestWillBeSentExtraInfo', (event) => {
    const headers = event.headers || {};
    const key = Object.keys(headers).find((name) => name.toLowerCase() === 'accept-encoding');
    if (key) entry(event.requestId).accepted = headers[key];
  });
  cdp.on('Network.responseReceived', (event) => {
    const response = event.response;
    const record = entry(event.requestId);
    record.url = response.url;
    record.status = response.status;
    record.type = response.mimeType || '';
    record.cached = Boolean(response.fromDiskCache || response.fromMemoryCache ||
                            response.fromServiceWorker);
    const headers = {};
    for (const [name, value] of Object.entries(response.headers || {})) {
      headers[name.toLowerCase()] = value;
    }
    record.encoding = headers['content-encoding'] || 'none';
    record.keepAlive = headers['keep-alive'] || '';
    if (response.timing) {
      record.firstByte = response.timing.requestTime * 1000 + response.timing.receiveHeadersEnd;
    }
  });
  cdp.on('Network.loadingFinished', (event) => {
    const record = entry(event.requestId);
    record.bytes = event.encodedDataLength;
    record.lastByte = event.timestamp * 1000;
  });

  await page.goto(url, { timeout: LOAD_TIMEOUT_MS });
  await page.waitForFunction(() => window.lxBench !== undefined, null,
                             { timeout: LOAD_TIMEOUT_MS });
  const seen = await page.evaluate(() => ({
    usableMs: window.lxBench.usableMs,
    wanted: [performance.getEntriesByType('navigation')[0].name, ...window.lxBench.resources],
  }));
  // The page's list says what had arrived; wait for the network's account of each.
  const end = Date.now() + LOAD_TIMEOUT_MS;
  const finished = () => seen.wanted.every((u) => [...responses.values()].some(
      (r) => r.url === u && r.bytes !== undefined));
  while (Date.now() < end && !finished()) await new Promise((resolve) => setTimeout(resolve, 50));
  const files = [];
  // A file fetched and then run from the cache is listed twice: each listing takes a record of
  // its own, so the cached one counts what it really cost.
  const used = new Set();
  for (const wantedUrl of seen.wanted) {
    const record = [...responses.values()].find(
        (r) => r.url === wantedUrl && r.bytes !== undefined && !used.has(r));
    if (record) used.add(record);
    if (!record) {
      problems.push(`no network record of ${wantedUrl}`);
      continue;
    }
    const stallMs = !record.cached && record.firstByte !== undefined ?
        Math.max(0, record.lastByte - record.firstByte) : null;
    files.push({ ...record, name: new URL(record.url).pathname, stallMs });
  }
  return { page, cdp, problems, usableMs: seen.usableMs, files };
}

// Intervals between the page's animation frames for ms.
function frameIntervals(page, ms) {
  return page.evaluate((duration) => new Promise((resolve) => {
    const intervals = [];
    let last = null;
    let end = null;
    function tick(now) {
      if (last !== null) intervals.push(now - last);
      if (end === null) end = now + duration;
      last = now;
      if (now < end) {
        requestAnimationFrame(tick);
      } else {
        resolve(intervals);
      }
    }
    requestAnimationFrame(tick);
  }), ms);
}

// Starts the day; how long from the tap until the day's page is whole (it is built over a few
// frames) and its world drawn (after what the page shows is made).
async function startDay(page) {
  await page.locator(NAME_INPUT).fill('Ana');
  const tapped = await page.evaluate(() => performance.now());
  await page.locator(START_BUTTON).tap();
  await page.locator(NAME_TEXT).waitFor({ state: 'attached', timeout: SCENE_TIMEOUT_MS });
  await page.waitForFunction(() => {
    const world = window.LarivexWorld;
    const canvas = document.getElementById('world');
    return !window.LarivexUi.building() && !!world && world.stats().triangles > 0 &&
        !!canvas && canvas.style.visibility !== 'hidden';
  }, null, { timeout: SCENE_TIMEOUT_MS, polling: 'raf' });
  return page.evaluate((start) => ({
    wholeMs: performance.now() - start,
    tapAfterUsableMs: start - window.lxBench.usableMs,
  }), tapped);
}

// Walks forward for ms with the keys; the frame intervals meanwhile.
async function walk(page, ms) {
  // Keys go to the page, not to a button or the name field.
  await page.evaluate(() => {
    if (document.activeElement && document.activeElement !== document.body) {
      document.activeElement.blur();
    }
  });
  await page.keyboard.down('KeyW');
  try {
    return await frameIntervals(page, ms);
  } finally {
    await page.keyboard.up('KeyW');
  }
}

// The long tasks after the start screen was usable.
async function longTasksAfterStart(page) {
  return page.evaluate(() => {
    if (window.lxLongTasks === null) return null;
    return window.lxLongTasks.filter((task) => task.start >= window.lxBench.usableMs);
  });
}

// The last frames' work: the engine frame with the DOM sync, and the world's.
async function cppFrameTimes(page, frames) {
  const parts = await page.evaluate(() => ({
    game: window.LarivexUi.frameTimes('game'),
    world: window.LarivexUi.frameTimes('world'),
  }));
  const last = (times) => times.slice(Math.max(0, times.length - frames));
  return { game: last(parts.game), world: last(parts.world) };
}

function median(values) {
  return quantile(values, 0.5);
}

function quantile(values, q) {
  if (values.length === 0) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  const at = (sorted.length - 1) * q;
  const low = Math.floor(at);
  const high = Math.ceil(at);
  return sorted[low] + (sorted[high] - sorted[low]) * (at - low);
}

function mean(values) {
  return values.length === 0 ? NaN : sum(values) / values.length;
}

function sum(values) {
  return values.reduce((total, value) => total + value, 0);
}

function wireBytes(files) {
  return sum(files.filter((file) => !isMedia(file)).map((file) => file.bytes));
}

async function checkScreen(page, screen, found) {
  const violations = await axe.axeViolations(page);
  for (const violation of violations) found.push({ screen, ...violation });
}

function nextFrames(page) {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
  }));
}

async function tapWhenThere(page, selector) {
  await page.locator(selector).waitFor({ state: 'visible', timeout: SCENE_TIMEOUT_MS });
  await page.locator(selector).tap();
  await nextFrames(page);
}

// axe-core on every screen of a day: the violations found, with the screen of each.
async function accessibility(context, url) {
  const { page, problems } = await visit(context, url);
  const found = [];
  const screens = [];
  const check = async (screen) => {
    screens.push(screen);
    await checkScreen(page, screen, found);
  };
  await check('start screen');
  await startDay(page);
  const dialog = page.locator(DIALOG);
  await dialog.waitFor({ state: 'visible', timeout: SCENE_TIMEOUT_MS });
  await check('the day, with the opening dialog');
  for (let taps = 0; taps < 20 && await dialog.isVisible(); taps++) {
    await page.locator(byPath('Canvas/Dialog/NextButton')).tap();
    await nextFrames(page);  // the game takes a tap in on its next frame
  }
  await dialog.waitFor({ state: 'hidden', timeout: SCENE_TIMEOUT_MS });
  await check('the day');
  await tapWhenThere(page, MENU_BUTTON);
  await page.locator(MENU_LIST).waitFor({ state: 'visible', timeout: SCENE_TIMEOUT_MS });
  await check('the places menu');
  await page.locator(MENU_BUTTON).tap();
  await page.locator(MENU_LIST).waitFor({ state: 'hidden', timeout: SCENE_TIMEOUT_MS });
  for (const place of PLACES) {
    const panel = byPath(`Canvas/Places/${place}Panel`);
    await tapWhenThere(page, MENU_BUTTON);
    await tapWhenThere(page, byPath(`Canvas/PlacesMenu/List/${place}Button`));
    await page.locator(panel).waitFor({ state: 'visible', timeout: SCENE_TIMEOUT_MS });
    await check(`the ${place.toLowerCase()} panel`);
    if (place === 'Home') break;  // its button ends the day, next
    await tapWhenThere(page, byPath(`Canvas/Places/${place}Panel/CloseButton`));
    await page.locator(panel).waitFor({ state: 'hidden', timeout: SCENE_TIMEOUT_MS });
  }
  await tapWhenThere(page, byPath('Canvas/Places/HomePanel/EndDayButton'));
  await page.locator(byPath('Canvas/EndOfDay')).waitFor({ state: 'visible',
                                                          timeout: SCENE_TIMEOUT_MS });
  await check('the evaluation');
  await page.close();
  return { found, screens, problems };
}

function machineLoad() {
  try {
    return execFileSync('uptime', { encoding: 'utf8' }).trim();
  } catch (error) {
    return `(uptime failed: ${error.message})`;
  }
}

async function measure(browser, url) {
  const problems = [];
  const take = (result, what) => {
    problems.push(...result.problems.map((problem) => `${what}: ${problem}`));
  };

  // A blank page's frames first, so the game's own never run beside them.
  const blankContext = await browser.newContext({ ...VIEWPORTS.phone });
  const blankPage = await blankContext.newPage();
  await blankPage.setContent('<!doctype html><html><body></body></html>');
  const blankIntervals = await frameIntervals(blankPage, BLANK_MS);
  await blankContext.close();

  // Fresh plain loads; the last goes on to the start screen's frames, the day and the walk.
  const plainMs = [];
  let firstFiles = null;
  let plain = null;
  for (let load = 0; load < PLAIN_LOADS; load++) {
    if (plain) await plain.context.close();
    const context = await newContext(browser);
    plain = { context, ...await visit(context, url) };
    take(plain, `plain load ${load + 1}`);
    plainMs.push(plain.usableMs);
    if (!firstFiles) firstFiles = plain.files;
  }
  const startIntervals = await frameIntervals(plain.page, START_SCREEN_MS);
  await startDay(plain.page);
  const walkIntervals = await walk(plain.page, WALK_MS);
  const plainLongTasks = await longTasksAfterStart(plain.page);
  const memoryBytes = await plain.page.evaluate(() => window.LarivexUi.memoryBytes());
  await plain.context.close();

  // Fresh loads on the slow link and CPU; the last walks for the C++ frame times.
  const slowMs = [];
  let slow = null;
  for (let load = 0; load < SLOW_LOADS; load++) {
    if (slow) await slow.context.close();
    const context = await newContext(browser);
    slow = { context, ...await visit(context, url, { slowLink: true, slowCpu: true }) };
    take(slow, `slow load ${load + 1}`);
    slowMs.push(slow.usableMs);
  }
  const slowDay = await startDay(slow.page);
  const slowWalk = await walk(slow.page, WALK_MS);
  const { game: cppTimes, world: worldTimes } = await cppFrameTimes(slow.page, slowWalk.length);
  const slowLongTasks = await longTasksAfterStart(slow.page);
  const slowLoadUsableMs = slow.usableMs;
  await slow.context.close();

  // A revisit: the first visit fills the HTTP cache, the second comes from it.
  const revisitContext = await newContext(browser);
  const warm = await visit(revisitContext, url);
  take(warm, 'visit before the revisit');
  await warm.page.close();
  const revisit = await visit(revisitContext, url, { slowLink: true });
  take(revisit, 'revisit');
  await revisit.page.close();
  const revisitSlow = await visit(revisitContext, url, { slowLink: true, slowCpu: true });
  take(revisitSlow, 'revisit, slow CPU');
  await revisitContext.close();

  const axeContext = await newContext(browser);
  let a11y;
  try {
    a11y = await accessibility(axeContext, url);
    take(a11y, 'axe');
  } catch (error) {
    problems.push(`axe: a screen did not come: ${error.message.split('\n')[0]}`);
    a11y = { found: [], screens: [] };
  } finally {
    await axeContext.close();
  }

  return {
    problems, blankIntervals, plainMs, firstFiles, startIntervals, walkIntervals,
    plainLongTasks, memoryBytes, slowMs, cppTimes, worldTimes, slowLongTasks, slowDay,
    slowLoadUsableMs,
    revisitMs: revisit.usableMs, revisitSlowMs: revisitSlow.usableMs,
    revisitBytes: wireBytes(revisit.files), a11y,
  };
}

function kb(bytes) {
  return `${(bytes / KB).toFixed(1)} KB`;
}

function ms(value, digits = 0) {
  return `${value.toFixed(digits)} ms`;
}

function pad(text, width) {
  return String(text).padEnd(width);
}

function padLeft(text, width) {
  return String(text).padStart(width);
}

function printFiles(files) {
  console.log('the first visit\'s responses until the start screen is usable');
  const width = Math.max(24, ...files.map((file) => file.name.length + 2));
  const line = (name, bytes, encoding, stall, accepted) => {
    console.log(`  ${pad(name, width)}${padLeft(bytes, 11)}  ${pad(encoding, 9)}` +
                `${padLeft(stall, 9)}  ${accepted}`.trimEnd());
  };
  line('file', 'on wire', 'encoding', 'stall', 'browser accepted');
  for (const file of files) {
    const name = `${file.name}${isMedia(file) ? ' (media, not counted)' : ''}`;
    line(name, kb(file.bytes), file.encoding,
         file.stallMs === null ? '-' : ms(file.stallMs, 1), file.accepted || '');
  }
}

function report(results, chromiumVersion, load, seconds) {
  const r = results;
  console.log(`Larivex web bench: headless Chromium ${chromiumVersion}, larivex play on this ` +
              'machine, phone viewport 390×844 at device scale 3');
  console.log(`load at the start: ${load}`);
  console.log('');
  printFiles(r.firstFiles);
  const keepAlive = r.firstFiles.find((file) => file.keepAlive);
  console.log(`  Keep-Alive: ${keepAlive ? keepAlive.keepAlive : '(none sent)'}`);
  console.log('');

  const blankMedian = median(r.blankIntervals);
  const blankP95 = quantile(r.blankIntervals, 0.95);
  const smallStalls = r.firstFiles.filter((file) => !isMedia(file) && file.bytes < SMALL_BYTES &&
                                                    file.stallMs !== null);
  const worstStall = smallStalls.reduce((worst, file) =>
      (worst === null || file.stallMs > worst.stallMs ? file : worst), null);
  const longest = (tasks) => (tasks && tasks.length > 0 ?
      `, longest ${ms(Math.max(...tasks.map((task) => task.duration)))}` : '');
  const taskCount = (tasks) => (tasks === null ? NaN : tasks.length);
  const frameCell = (intervals) =>
      `${ms(median(intervals), 1)} / ${ms(quantile(intervals, 0.95), 1)}`;

  // [measure, figure as shown, goal as shown, fits]
  const rows = [
    ['bytes on the wire before the start screen', kb(wireBytes(r.firstFiles)), '< 170 KB',
     wireBytes(r.firstFiles) < 170 * KB],
    [`start screen usable, plain (median of ${PLAIN_LOADS})`, ms(median(r.plainMs)),
     '< 1000 ms', median(r.plainMs) < 1000],
    [`start screen usable, 1.6 Mbps/150 ms, 4× CPU (median of ${SLOW_LOADS})`,
     ms(median(r.slowMs)), '< 1500 ms', median(r.slowMs) < 1500],
    ['frames, blank page: median / p95', frameCell(r.blankIntervals), '(the reference)', true],
    ['frames, start screen: median / p95', frameCell(r.startIntervals),
     `≤ 1.2× blank: ${ms(1.2 * blankMedian, 1)} / ${ms(1.2 * blankP95, 1)}`,
     median(r.startIntervals) <= 1.2 * blankMedian &&
         quantile(r.startIntervals, 0.95) <= 1.2 * blankP95],
    ['frames, walking: median / p95', frameCell(r.walkIntervals),
     `≤ 1.2× blank: ${ms(1.2 * blankMedian, 1)} / ${ms(1.2 * blankP95, 1)}`,
     median(r.walkIntervals) <= 1.2 * blankMedian &&
         quantile(r.walkIntervals, 0.95) <= 1.2 * blankP95],
    ['long tasks after the start screen, plain',
     `${taskCount(r.plainLongTasks)}${longest(r.plainLongTasks)}`, '0',
     taskCount(r.plainLongTasks) === 0],
    ['long tasks after the start screen, 4× CPU',
     `${taskCount(r.slowLongTasks)}${longest(r.slowLongTasks)}`, '0',
     taskCount(r.slowLongTasks) === 0],
    ['day screen and world whole after tapping "Mulai", 4× CPU', ms(r.slowDay.wholeMs),
     '(for comparison)', true],
    ['C++ frame + DOM sync, 4× CPU: median',
     `${ms(median(r.cppTimes), 3)} (p90 ${ms(quantile(r.cppTimes, 0.9), 3)}, mean ` +
         `${ms(mean(r.cppTimes), 3)}, ${r.cppTimes.length} frames)`,
     '< 1 ms', median(r.cppTimes) < 1],
    ['the world\'s update and drawing (web/world/) beside it, 4× CPU: median',
     `${ms(median(r.worldTimes), 3)} (p90 ${ms(quantile(r.worldTimes, 0.9), 3)}, mean ` +
         `${ms(mean(r.worldTimes), 3)})`,
     '(for comparison)', true],
    [`small responses' first→last byte stall (${smallStalls.length} under 64 KB): worst`,
     worstStall ? `${ms(worstStall.stallMs, 1)} (${worstStall.name})` : 'none measured',
     '< 10 ms', worstStall !== null && worstStall.stallMs < 10],
    ['revisit from the HTTP cache, 1.6 Mbps/150 ms',
     `${ms(r.revisitMs)} (${kb(r.revisitBytes)} on the wire)`, '< 500 ms', r.revisitMs < 500],
    ['revisit from the HTTP cache, 1.6 Mbps/150 ms, 4× CPU', ms(r.revisitSlowMs),
     '(for comparison)', true],
    ['WASM memory after the walk', `${(r.memoryBytes / MB).toFixed(1)} MB`, '< 32 MB',
     r.memoryBytes < 32 * MB],
    [`axe-core violations (${r.a11y.screens.length} screens)`, String(r.a11y.found.length), '0',
     r.a11y.found.length === 0 && r.a11y.screens.length > 0],
  ];
  const w0 = Math.max(...rows.map((row) => row[0].length)) + 2;
  const w1 = Math.max(...rows.map((row) => row[1].length)) + 2;
  const w2 = Math.max(...rows.map((row) => row[2].length)) + 2;
  console.log(`  ${pad('measure', w0)}${pad('now', w1)}${pad('goal', w2)}`);
  let missed = false;
  for (const [what, figure, goal, fits] of rows) {
    if (!fits) missed = true;
    console.log(`  ${pad(what, w0)}${pad(figure, w1)}${pad(goal, w2)}${fits ? 'PASS' : 'FAIL'}`);
  }
  console.log('');
  console.log(`  each plain load: ${r.plainMs.map((v) => v.toFixed(0)).join(' ')} ms; ` +
              `each slow load: ${r.slowMs.map((v) => v.toFixed(0)).join(' ')} ms`);
  if (r.slowLongTasks && r.slowLongTasks.length > 0) {
    const usable = (task) => task.start - r.slowLoadUsableMs;
    console.log(`  long tasks, 4× CPU, after the start screen was usable (the tap on "Mulai" at ` +
                `+${r.slowDay.tapAfterUsableMs.toFixed(0)} ms): ` +
                r.slowLongTasks.map((task) => `${task.duration.toFixed(0)} ms at ` +
                                    `+${usable(task).toFixed(0)}`).join(', '));
  }
  console.log(`  axe screens: ${r.a11y.screens.join(', ')}`);
  for (const violation of r.a11y.found) {
    console.log(`  axe, ${violation.screen}: ${violation.id} (${violation.impact}): ` +
                `${violation.help}: ${violation.nodes.join(', ')}`);
  }
  console.log(`(measured in ${seconds.toFixed(1)} s)`);
  return missed;
}

async function main() {
  const began = Date.now();
  const load = machineLoad();
  const server = await startServer();
  let browser = null;
  try {
    browser = await launchBrowser();
    const results = await measure(browser, server.url);
    if (results.cppTimes.length === 0) {
      results.problems.push('the game timed no frames during the walk');
    }
    if (results.plainLongTasks === null) {
      results.problems.push('this browser reports no long tasks');
    }
    const missed = report(results, browser.version(), load, (Date.now() - began) / 1000);
    if (results.problems.length > 0) {
      console.error('the figures are not to be trusted:');
      for (const problem of results.problems) console.error(`  ${problem}`);
      return 2;
    }
    return missed ? 1 : 0;
  } finally {
    if (browser) await browser.close();
    await server.stop();
  }
}

main().then((code) => {
  process.exitCode = code;
}, (error) => {
  console.error(`bench-web: ${error.stack || error}`);
  process.exitCode = 2;
});
