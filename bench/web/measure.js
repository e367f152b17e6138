// The web game's budgets, measured in the machine's own headless Chromium against `larivex play`
// on this machine, at a phone viewport and a desktop one:
//   download  every response loaded until the start screen is interactive, each body gzipped
//             (zlib level 9) and summed; video and audio are listed apart and not counted
//   navigation  navigation start to the interactive start screen, median of fresh loads, each
//             in a new browser context, so nothing comes from a cache
//   frame work  the C++ work of each animation frame (engine frame, DOM sync, world update) while
//             the student walks, as timed by the game itself (LarivexUi.frameTimes())
//   memory    the WebAssembly memory after the walk
// The start screen is interactive once the page runs and the name field is visible and enabled.
// Exits 1 when a budget is exceeded, 2 when the measurement itself failed.
//
// Uses the browser tests' harness and their playwright-core (tests/e2e/node_modules):
//   node bench/web/measure.js   (or `make bench-web`, which builds everything first)
// LARIVEX_PROGRAM, LARIVEX_WEB_DIST and LARIVEX_CHROMIUM choose other builds and browsers.
'use strict';

const path = require('node:path');
const zlib = require('node:zlib');

const REPO = path.resolve(__dirname, '..', '..');
// The harness resolves these from its own folder; here they are relative to where we run.
for (const name of ['LARIVEX_PROGRAM', 'LARIVEX_WEB_DIST']) {
  if (process.env[name]) process.env[name] = path.resolve(process.env[name]);
}

let harness;
try {
  harness = require(path.join(REPO, 'tests', 'e2e', 'harness.js'));
} catch (error) {
  console.error(`bench-web: cannot load the browser tests' harness (${error.message});` +
                ' run `npm ci` in tests/e2e, or `make bench-web`');
  process.exit(2);
}
const { VIEWPORTS, startServer, launchBrowser, byPath } = harness;

const BUDGETS = {
  downloadKB: 400,     // gzip, without video and audio
  navigationMs: 1000,  // median of the fresh loads
  frameMs: 2,          // judged on the 90th percentile of the walk's frames
  memoryMB: 32,
};
const KB = 1024;
const MB = 1024 * 1024;

const LOADS = 5;
const WALK_MS = 5000;
const LOAD_TIMEOUT_MS = 15000;
const SCENE_TIMEOUT_MS = 10000;
const NAME_INPUT = `${byPath('Canvas/StartPanel/NameInput')} input`;
const START_BUTTON = byPath('Canvas/StartPanel/StartButton');
const NAME_TEXT = byPath('Canvas/HUD/NameText');
const MEDIA = /^(video|audio)\//;
const MEDIA_FILE = /\.(mp4|webm|ogv|mov|m4v|mp3|ogg|oga|opus|wav|m4a|aac|flac)$/i;

// Runs in the page before its own scripts: notes the moment the start screen becomes
// interactive and which resources had arrived by then.
function watchForInteractive(selector) {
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
    window.lxBench = { interactiveMs: at, resources };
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

function fileName(url, origin) {
  return url.startsWith(origin) ? url.slice(origin.length) || '/' : url;
}

function isMedia(record) {
  return MEDIA.test(record.type) || MEDIA_FILE.test(record.name);
}

// One fresh load: the time to the interactive start screen and every body loaded by then.
async function freshLoad(browser, viewportName, url) {
  const context = await browser.newContext({ ...VIEWPORTS[viewportName], locale: 'id-ID' });
  await context.addInitScript(watchForInteractive, NAME_INPUT);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message || error}`));
  page.on('requestfailed', (request) => {
    problems.push(`failed: ${request.url()} (${request.failure()?.errorText})`);
  });
  const origin = new URL(url).origin + '/';
  const captured = [];
  page.on('requestfinished', (request) => {
    captured.push((async () => {
      const response = await request.response();
      const body = response ? await response.body().catch(() => null) : null;
      return {
        url: request.url(),
        name: fileName(request.url(), origin),
        type: (response && response.headers()['content-type']) || '',
        raw: body ? body.length : 0,
        gzip: body ? zlib.gzipSync(body, { level: 9 }).length : 0,
      };
    })());
  });

  await page.goto(url, { timeout: LOAD_TIMEOUT_MS });
  await page.waitForFunction(() => window.lxBench !== undefined, null,
                             { timeout: LOAD_TIMEOUT_MS });
  const seen = await page.evaluate(() => ({
    interactiveMs: window.lxBench.interactiveMs,
    resources: window.lxBench.resources,
    document: performance.getEntriesByType('navigation')[0].name,
  }));

  // The page's list says what had arrived; wait for our copies of those bodies.
  const wanted = [seen.document, ...seen.resources];
  const end = Date.now() + LOAD_TIMEOUT_MS;
  let records = await Promise.all(captured);
  while (Date.now() < end && !wanted.every((u) => records.some((r) => r.url === u))) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    records = await Promise.all(captured);
  }
  const files = [];
  for (const wantedUrl of wanted) {
    const at = records.findIndex((record) => record.url === wantedUrl);
    if (at < 0) {
      problems.push(`no body recorded for ${wantedUrl}`);
      continue;
    }
    files.push(records[at]);
    records.splice(at, 1);
  }
  return { context, page, problems, interactiveMs: seen.interactiveMs, files };
}

async function walk(page, viewportName) {
  await page.locator(NAME_INPUT).fill('Ana');
  if (VIEWPORTS[viewportName].hasTouch) {
    await page.locator(START_BUTTON).tap();
  } else {
    await page.locator(START_BUTTON).click();
  }
  await page.locator(NAME_TEXT).waitFor({ state: 'attached', timeout: SCENE_TIMEOUT_MS });
  // Keys go to the page, not to a button or the name field.
  await page.evaluate(() => {
    if (document.activeElement && document.activeElement !== document.body) {
      document.activeElement.blur();
    }
    window.lxBenchFrames = 0;
    const count = () => {
      if (window.lxBenchFrames < 0) return;
      window.lxBenchFrames++;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  await page.keyboard.down('KeyW');
  await page.waitForTimeout(WALK_MS);
  await page.keyboard.up('KeyW');
  return page.evaluate(() => {
    const walked = window.lxBenchFrames;
    window.lxBenchFrames = -1;
    const times = window.LarivexUi.frameTimes();
    return {
      times: times.slice(Math.max(0, times.length - walked)),
      memoryBytes: window.LarivexUi.memoryBytes(),
    };
  });
}

function mean(values) {
  return values.reduce((total, value) => total + value, 0) / values.length;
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

function sum(files, field) {
  return files.reduce((total, file) => total + file[field], 0);
}

async function measureViewport(browser, viewportName, url) {
  const navigationMs = [];
  let files = null;
  let last = null;
  const problems = [];
  for (let load = 0; load < LOADS; load++) {
    if (last) {
      problems.push(...last.problems);
      await last.context.close();
    }
    last = await freshLoad(browser, viewportName, url);
    navigationMs.push(last.interactiveMs);
    if (!files) files = last.files;
  }
  try {
    const walked = await walk(last.page, viewportName);
    problems.push(...last.problems);
    const counted = files.filter((file) => !isMedia(file));
    return {
      viewportName,
      files: counted,
      media: files.filter(isMedia),
      downloadGzip: sum(counted, 'gzip'),
      downloadRaw: sum(counted, 'raw'),
      navigationMs,
      frameTimes: walked.times,
      memoryBytes: walked.memoryBytes,
      problems,
    };
  } finally {
    await last.context.close();
  }
}

function kb(bytes) {
  return `${(bytes / KB).toFixed(1)} KB`;
}

function ms(value, digits) {
  return `${value.toFixed(digits)} ms`;
}

function pad(text, width) {
  return String(text).padEnd(width);
}

function padLeft(text, width) {
  return String(text).padStart(width);
}

// Every file any viewport loaded, once, with the viewports that loaded it.
function printFiles(results) {
  const rows = new Map();
  for (const result of results) {
    for (const file of [...result.files, ...result.media]) {
      const name = file.name === '/' ? '/ (index.html)' : file.name;
      const row = rows.get(name) || { name, raw: file.raw, gzip: file.gzip, media: isMedia(file),
                                      by: [] };
      row.by.push(result.viewportName);
      rows.set(name, row);
    }
  }
  const width = Math.max(24, ...[...rows.keys()].map((name) => name.length + 2));
  const line = (name, raw, gzip, by) => {
    console.log(`  ${pad(name, width)}${padLeft(raw, 11)}${padLeft(gzip, 11)}  ${by}`.trimEnd());
  };
  console.log('download until the start screen is interactive (gzip: zlib level 9)');
  line('file', 'raw', 'gzip', 'loaded by');
  const all = results.map((r) => r.viewportName);
  const loadedBy = (row) => (row.by.length === all.length ? 'all' : row.by.join(', '));
  for (const row of rows.values()) {
    if (!row.media) line(row.name, kb(row.raw), kb(row.gzip), loadedBy(row));
  }
  for (const result of results) {
    line(`total, ${result.viewportName}`, kb(result.downloadRaw), kb(result.downloadGzip), '');
  }
  const media = [...rows.values()].filter((row) => row.media);
  console.log(`  video and audio, not counted:${media.length === 0 ? ' none' : ''}`);
  for (const row of media) line(row.name, kb(row.raw), kb(row.gzip), loadedBy(row));
}

function report(results, chromiumVersion, seconds) {
  console.log(`Larivex web budgets: headless Chromium ${chromiumVersion}, local server`);
  console.log('');
  printFiles(results);
  console.log('');
  const rows = [
    ['', (r) => r.viewportName],
    ['download (gzip)', (r) => kb(r.downloadGzip)],
    [`navigation (median of ${LOADS})`, (r) => ms(median(r.navigationMs), 0)],
    ['frame work mean', (r) => ms(mean(r.frameTimes), 3)],
    ['frame work median', (r) => ms(median(r.frameTimes), 3)],
    ['frame work 90th percentile', (r) => ms(quantile(r.frameTimes, 0.9), 3)],
    ['frame work max', (r) => ms(Math.max(...r.frameTimes), 3)],
    ['frames walked (per second)',
     (r) => `${r.frameTimes.length} (${(r.frameTimes.length / (WALK_MS / 1000)).toFixed(0)})`],
    ['WASM memory', (r) => `${(r.memoryBytes / MB).toFixed(1)} MB`],
  ];
  for (const [label, cell] of rows) {
    console.log(`  ${pad(label, 30)}${results.map((r) => padLeft(cell(r), 20)).join('')}`);
  }
  for (const r of results) {
    const each = r.navigationMs.map((value) => value.toFixed(0)).join(' ');
    console.log(`  each load, ${r.viewportName}: ${each} ms`);
  }
  console.log('');

  const worst = (of) => Math.max(...results.map(of));
  // The worse viewport decides.
  const verdicts = [
    ['download', worst((r) => r.downloadGzip) / KB, BUDGETS.downloadKB, 'KB', 'gzip', 1],
    ['navigation', worst((r) => median(r.navigationMs)), BUDGETS.navigationMs, 'ms', 'median',
     0],
    ['frame work', worst((r) => quantile(r.frameTimes, 0.9)), BUDGETS.frameMs, 'ms',
     '90th percentile', 3],
    ['WASM memory', worst((r) => r.memoryBytes) / MB, BUDGETS.memoryMB, 'MB', '', 1],
  ];
  let over = false;
  for (const [what, figure, budget, unit, how, digits] of verdicts) {
    const fits = figure < budget;
    if (!fits) over = true;
    const shown = `${figure.toFixed(digits)} ${unit}${how ? ` (${how})` : ''}`;
    const verdict = fits ? 'PASS' : 'OVER';
    console.log(`${verdict} ${pad(what, 12)} ${pad(shown, 28)} budget ${budget} ${unit}`);
  }
  console.log(`(measured in ${seconds.toFixed(1)} s; the page's clock ticks in steps of 0.1 ms)`);
  return over;
}

async function main() {
  const began = Date.now();
  const server = await startServer();
  let browser = null;
  try {
    browser = await launchBrowser();
    const results = [];
    for (const viewportName of ['phone', 'desktop']) {
      results.push(await measureViewport(browser, viewportName, server.url));
    }
    const problems = results.flatMap((r) => r.problems.map((p) => `${r.viewportName}: ${p}`));
    for (const result of results) {
      if (result.frameTimes.length === 0) {
        problems.push(`${result.viewportName}: the game timed no frames during the walk`);
      }
    }
    const over = report(results, browser.version(), (Date.now() - began) / 1000);
    if (problems.length > 0) {
      console.error('the figures are not to be trusted:');
      for (const problem of problems) console.error(`  ${problem}`);
      return 2;
    }
    return over ? 1 : 0;
  } finally {
    if (browser) await browser.close();
    await server.stop();
  }
}

main().then((code) => {
  process.exitCode = code;
}, (error) => {
  console.error(`bench-web: ${error.message || error}`);
  process.exitCode = 2;
});
