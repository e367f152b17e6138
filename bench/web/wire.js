// The web game over a phone's link, in the machine's own headless Chromium against `larivex
// play`: the bytes that cross the wire until the start screen runs (as the browser counts them,
// after compression, headers included; video not counted, the start screen plays none), and
// the time to the start screen (and when its last response arrived) on an emulated 1.6 Mbps /
// 150 ms link for a first visit, a revisit with only the browser's HTTP cache, and a revisit
// with the service worker.
// Exits 1 when the first visit's bytes exceed the budget, 2 when the measurement failed.
//
//   node bench/web/wire.js   (after `make web build`; uses tests/e2e's playwright-core)
'use strict';

const path = require('node:path');

const REPO = path.resolve(__dirname, '..', '..');
for (const name of ['LARIVEX_PROGRAM', 'LARIVEX_WEB_DIST']) {
  if (process.env[name]) process.env[name] = path.resolve(process.env[name]);
}
let harness;
try {
  harness = require(path.join(REPO, 'tests', 'e2e', 'harness.js'));
} catch (error) {
  console.error(`bench-wire: cannot load the browser tests' harness (${error.message});` +
                ' run `npm ci` in tests/e2e');
  process.exit(2);
}
const { VIEWPORTS, startServer, launchBrowser } = harness;

const BUDGET_KB = 170;
const KB = 1024;
const LINK = {
  offline: false,
  latency: 150,                         // ms, each way's sum as DevTools applies it
  downloadThroughput: 1.6e6 / 8,        // bytes per second
  uploadThroughput: 1.6e6 / 8,
};
const LOAD_TIMEOUT_MS = 60000;

function running() {
  return document.documentElement.classList.contains('lx-running');
}

// One visit in page of context: bytes on the wire and milliseconds to the running start screen.
async function visit(context, url, throttled) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  if (throttled) await cdp.send('Network.emulateNetworkConditions', LINK);
  const bytes = new Map();
  const statuses = new Map();
  cdp.on('Network.responseReceived', (event) => {
    statuses.set(event.requestId, `${event.response.status}${
      event.response.fromServiceWorker ? ' sw' : ''} ${new URL(event.response.url).pathname}`);
  });
  let lastArrival = 0;
  cdp.on('Network.loadingFinished', (event) => {
    bytes.set(event.requestId, event.encodedDataLength);
    lastArrival = Date.now();
  });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(running, null, { timeout: LOAD_TIMEOUT_MS });
  const ms = Date.now() - started;
  // When the last response before the start screen had arrived (the game asks for its .data
  // and .wasm only once larivex.js runs, so even cached ones arrive late).
  const networkMs = Math.max(0, Math.min(lastArrival, started + ms) - started);
  let total = 0;
  for (const value of bytes.values()) total += value;
  const answers = [...statuses.values()];
  return { page, ms, networkMs, bytes: total, answers };
}

async function untilControlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller) return;
    await new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
    });
  });
}

function newContext(browser, serviceWorkers) {
  return browser.newContext({ ...VIEWPORTS.phone, locale: 'id-ID', serviceWorkers });
}

async function main() {
  const server = await startServer();
  const browser = await launchBrowser();
  try {
    const rows = [];
    {
      const context = await newContext(browser, 'block');
      const first = await visit(context, server.url, false);
      rows.push(['first visit, bytes on the wire', first]);
      await context.close();
    }
    {
      const context = await newContext(browser, 'block');
      const first = await visit(context, server.url, true);
      rows.push(['first visit, throttled', first]);
      await first.page.close();
      rows.push(['revisit, HTTP cache only, throttled', await visit(context, server.url, true)]);
      await context.close();
    }
    {
      const context = await newContext(browser, 'allow');
      const first = await visit(context, server.url, false);
      await untilControlled(first.page);
      await first.page.close();
      rows.push(['revisit, service worker, throttled', await visit(context, server.url, true)]);
      await context.close();
    }
    console.log('Larivex on the wire (1.6 Mbps, 150 ms when throttled; phone viewport)');
    for (const [what, result] of rows) {
      console.log(`  ${what.padEnd(40)} ${(result.bytes / KB).toFixed(1).padStart(7)} KB ` +
                  `${String(result.ms).padStart(6)} ms to the start screen, ` +
                  `last response at ${String(result.networkMs).padStart(5)} ms`);
      if (process.env.LARIVEX_WIRE_VERBOSE) {
        for (const answer of result.answers) console.log(`      ${answer}`);
      }
    }
    const firstKB = rows[0][1].bytes / KB;
    const fits = firstKB < BUDGET_KB;
    console.log(`${fits ? 'ok  ' : 'OVER'} first visit ${firstKB.toFixed(1)} KB, budget ${BUDGET_KB} KB`);
    return fits ? 0 : 1;
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().then((code) => process.exit(code), (error) => {
  console.error(`bench-wire: ${error.stack || error}`);
  process.exit(2);
});
