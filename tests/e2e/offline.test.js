// The web game on a phone's network: its files travel compressed, and after a first visit it
// starts with the server gone, from what the service worker kept.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const {
  useServerAndBrowser, DIST, startServer, openPage, loadGame, objectText, byPath, eventually,
} = require('./harness');

const SCENE_MS = 10000;
const TEST_TIMEOUT = 60000;
const START_BUTTON = byPath('Canvas/StartPanel/StartButton');
const NAME_INPUT = `${byPath('Canvas/StartPanel/NameInput')} input`;
const VIDEO = 'content/videos/gula-darah.mp4';
const VOICE = 'content/voices/pembuka-01.m4a';
const SOUND = 'content/sounds/makan.m4a';

// What the page gets for a ranged fetch: status, Content-Range and the body's bytes.
function fetchRange(page, url, range) {
  return page.evaluate(async ({ url, range }) => {
    const response = await fetch(url, { headers: { Range: range } });
    const body = new Uint8Array(await response.arrayBuffer());
    return { status: response.status, contentRange: response.headers.get('content-range'),
             body: Array.from(body) };
  }, { url, range });
}

describe('web game on the wire', () => {
  let server;
  let browser;
  useServerAndBrowser((started, launched) => {
    server = started;
    browser = launched;
  });

  it('sends the page\'s files compressed under versioned names', { timeout: TEST_TIMEOUT },
     async () => {
       const session = await openPage(browser, 'phone');
       try {
         const responses = [];
         session.page.on('response', (response) => responses.push(response));
         await loadGame(session.page, server.url);
         const byName = (pattern) => responses.find((r) => pattern.test(new URL(r.url()).pathname));
         for (const pattern of [/^\/larivex\.[0-9a-f]{16}\.wasm$/, /^\/larivex\.[0-9a-f]{16}\.js$/,
                                /^\/larivex\.[0-9a-f]{16}\.data$/]) {
           const response = byName(pattern);
           assert.ok(response, `no response for ${pattern}`);
           const headers = await response.allHeaders();
           assert.match(headers['content-encoding'] || '', /^(br|gzip)$/, response.url());
           assert.equal(headers['cache-control'], 'public, max-age=31536000, immutable');
         }
         const page = await byName(/^\/$/).allHeaders();
         assert.equal(page['cache-control'], 'no-cache');
         assert.ok(page.etag, 'the page has no ETag');
         assert.deepEqual(session.problems, []);
       } finally {
         await session.context.close();
       }
     });

  it('fills the loading bar with the bytes as they arrive, each file once', { timeout: TEST_TIMEOUT },
     async () => {
       const session = await openPage(browser, 'phone');
       const { page, context } = session;
       try {
         // Every width the bar takes, in order, and when the loading screen goes ('hidden').
         // Records come in batches: a record's old value is the previous one's new value.
         await page.addInitScript(() => {
           window.lxBar = [];
           document.addEventListener('DOMContentLoaded', () => {
             const fill = document.querySelector('#lx-loading .lx-progress-fill');
             const loading = document.getElementById('lx-loading');
             const widths = [];
             const width = (style) => parseFloat(/width:\s*([\d.]+)%/.exec(style || '')?.[1] || '0');
             new MutationObserver((records) => {
               const styles = records.filter((record) => record.target === fill);
               styles.forEach((record, i) => {
                 const next = i + 1 < styles.length ? styles[i + 1].oldValue
                                                    : fill.getAttribute('style');
                 record.lxWidth = width(next);
               });
               for (const record of records) {
                 window.lxBar.push(record.target === fill ? record.lxWidth : 'hidden');
               }
             }).observe(loading, { attributes: true, attributeOldValue: true, subtree: true,
                                   attributeFilter: ['style', 'hidden'] });
           });
         });
         const cdp = await context.newCDPSession(page);
         await cdp.send('Network.enable');
         // Slow enough that the wasm arrives in many pieces.
         await cdp.send('Network.emulateNetworkConditions', {
           offline: false, latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 4e6 / 8,
         });
         const transfers = new Map();
         cdp.on('Network.responseReceived', (event) => {
           const name = new URL(event.response.url).pathname;
           if (!event.response.fromDiskCache && !event.response.fromServiceWorker) {
             transfers.set(name, (transfers.get(name) || 0) + 1);
           }
         });
         await loadGame(page, server.url);
         const bar = await page.evaluate(() => window.lxBar);
         const gone = bar.indexOf('hidden');
         assert.ok(gone > 0, `the loading screen never went: ${bar.join(' ')}`);
         const widths = bar.slice(0, gone);
         for (let i = 1; i < widths.length; i++) {
           assert.ok(widths[i] >= widths[i - 1], `the bar went back: ${bar.join(' ')}`);
         }
         // Full only at the end, while the loading screen is up; many steps, not a jump.
         assert.equal(widths[widths.length - 1], 100, bar.join(' '));
         assert.ok(widths[widths.length - 2] <= 90, bar.join(' '));
         const between = new Set(widths.filter((width) => width > 0 && width < 90));
         assert.ok(between.size >= 5, `too few steps: ${bar.join(' ')}`);
         for (const pattern of [/^\/larivex\.[0-9a-f]{16}\.wasm$/, /^\/larivex\.[0-9a-f]{16}\.js$/,
                                /^\/larivex\.[0-9a-f]{16}\.data$/]) {
           const sent = [...transfers].filter(([name]) => pattern.test(name));
           assert.equal(sent.length, 1, `${pattern}: ${[...transfers.keys()].join(' ')}`);
           assert.equal(sent[0][1], 1, `${sent[0][0]} crossed the wire ${sent[0][1]} times`);
         }
         assert.deepEqual(session.problems, []);
       } finally {
         await context.close();
       }
     });

  it('starts and plays with the network gone after a first visit', { timeout: TEST_TIMEOUT },
     async () => {
       // A server of its own, stopped below: offline must not depend on how the browser
       // emulates it.
       const own = await startServer();
       const session = await openPage(browser, 'phone');
       const { page, context } = session;
       page.setDefaultTimeout(SCENE_MS);
       try {
         await loadGame(page, own.url);
         const controlled = await page.evaluate(async () => {
           await navigator.serviceWorker.ready;
           if (navigator.serviceWorker.controller) return true;
           await new Promise((resolve) => {
             navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
           });
           return !!navigator.serviceWorker.controller;
         });
         assert.equal(controlled, true, 'no service worker controls the page');
         // What Chromium asks of an installable app: the manifest's fields and icons, and a
         // worker that answers fetches.
         const cdp = await context.newCDPSession(page);
         const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
         // A test browser's context is private; that says nothing of the game.
         const errors = installabilityErrors.filter((error) => error.errorId !== 'in-incognito');
         assert.deepEqual(errors, []);

         // The player fetches a video in ranges; the worker keeps the whole file beside them.
         const online = await fetchRange(page, VIDEO, 'bytes=0-99');
         assert.equal(online.status, 206);
         const kept = await eventually(() => page.evaluate(async (url) => {
           for (const name of await caches.keys()) {
             if (name.startsWith('larivex-videos-') && await (await caches.open(name)).match(url)) {
               return true;
             }
           }
           return false;
         }, new URL(VIDEO, own.url).href), (found) => found, SCENE_MS);
         assert.equal(kept, true, 'the watched video was not kept');

         await own.stop();
         await context.setOffline(true);
         await page.reload();
         await page.waitForFunction(() => document.documentElement.classList.contains('lx-running'),
                                    null, { timeout: SCENE_MS });
         assert.equal(await objectText(page, 'Canvas/StartPanel/Title'), 'Hari Sekolah Larivex');
         await page.locator(NAME_INPUT).tap();
         await page.locator(NAME_INPUT).pressSequentially('Ana');
         await page.locator(START_BUTTON).tap();
         const name = await eventually(() => objectText(page, 'Canvas/HUD/NameText'),
                                       (text) => text !== null, SCENE_MS);
         assert.equal(name, 'Nama: Ana');
         // The dialogues' voices come with the build, never heard online or not.
         const voice = await fetchRange(page, VOICE, 'bytes=0-99');
         assert.equal(voice.status, 206, 'a voice clip is not kept for offline play');
         // So do the day's sounds.
         const sound = await fetchRange(page, SOUND, 'bytes=0-99');
         assert.equal(sound.status, 206, 'a sound is not kept for offline play');
         assert.deepEqual(session.problems, []);
         // The kept video answers ranges as the server did (the 416 logs an error of its own).
         const video = fs.readFileSync(path.join(DIST, VIDEO));
         const size = video.length;
         const ranges = [
           ['bytes=0-99', 206, `bytes 0-99/${size}`, video.subarray(0, 100)],
           ['bytes=1000-1009', 206, `bytes 1000-1009/${size}`, video.subarray(1000, 1010)],
           [`bytes=${size - 5}-`, 206, `bytes ${size - 5}-${size - 1}/${size}`, video.subarray(size - 5)],
           ['bytes=-7', 206, `bytes ${size - 7}-${size - 1}/${size}`, video.subarray(size - 7)],
           [`bytes=${size}-`, 416, `bytes */${size}`, Buffer.alloc(0)],
         ];
         for (const [range, status, contentRange, body] of ranges) {
           const answer = await fetchRange(page, VIDEO, range);
           assert.equal(answer.status, status, range);
           assert.equal(answer.contentRange, contentRange, range);
           assert.deepEqual(Buffer.from(answer.body), Buffer.from(body), range);
         }
         assert.deepEqual(online.body, Array.from(video.subarray(0, 100)));
       } finally {
         await context.close();
         await own.stop();
       }
     });
});
