// The offline copy of the game. Each build's files live in a cache of that build's own, filled
// whole before the worker takes over and never mixed with another build's; a new build waits
// until every page of the old one is closed, so it takes over at the next start. Lesson videos
// are kept once watched, in a cache that outlives builds which leave the videos as they were.
'use strict';

// The build writes these (see platform/web/WebDist.cmake).
const VERSION = 'dev';
const VIDEO_VERSION = 'dev';
const FILES = [];

const PREFIX = 'larivex-';
const CACHE = PREFIX + 'build-' + VERSION;
const VIDEO_CACHE = PREFIX + 'videos-' + VIDEO_VERSION;
const VIDEO = /\.(mp4|m4a|webm)$/;
// Versioned names never change, so a copy in the browser's HTTP cache serves; the others
// are asked for afresh, so an old page never lands in a new build's cache.
const VERSIONED = /\.[0-9a-f]{16}\.[a-z]+$/;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((name) =>
      new Request(name, { cache: VERSIONED.test(name) ? 'default' : 'no-cache' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const kept = [CACHE, VIDEO_CACHE];
    let replaced = false;
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && !kept.includes(name)) {
        await caches.delete(name);
        replaced = true;
      }
    }
    // On a first install the open page is of this very build, so the worker may serve it at
    // once (its videos then get kept too); a replaced build's pages stay with the old files.
    if (!replaced) await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (VIDEO.test(url.pathname)) {
    event.respondWith(video(event, url));
  } else {
    event.respondWith(buildFile(request));
  }
});

async function buildFile(request) {
  const cache = await caches.open(CACHE);
  // The folder and its index.html, with any query, are the build's page.
  const scope = new URL(self.registration.scope);
  const path = new URL(request.url).pathname;
  const isPage = request.mode === 'navigate' &&
      (path === scope.pathname || path === scope.pathname + 'index.html');
  const hit = isPage ? await cache.match('./') : await cache.match(request, { ignoreVary: true });
  return hit || fetch(request);
}

const keeping = new Set();

async function video(event, url) {
  const address = url.origin + url.pathname;
  const cache = await caches.open(VIDEO_CACHE);
  // Voice clips are small and come with the build; videos are kept once watched.
  const whole = await cache.match(address) || await (await caches.open(CACHE)).match(address);
  if (whole) return partOf(whole, event.request.headers.get('range'));
  // The player asks for ranges; those go to the network as asked, and the whole file is
  // fetched beside them once, for the next time.
  if (!keeping.has(address)) {
    keeping.add(address);
    event.waitUntil(keep(cache, address).finally(() => keeping.delete(address)));
  }
  return fetch(event.request);
}

async function keep(cache, address) {
  try {
    const response = await fetch(address, { cache: 'no-cache' });
    if (response.status === 200) await cache.put(address, response);
  } catch (error) {
    // Offline or cut short: kept another time.
  }
}

// The part of a kept video a Range header asks for, answered as a server would (206 or 416);
// without a range, or with one not understood, the whole file.
async function partOf(whole, range) {
  const match = range ? /^bytes=(\d*)-(\d*)$/.exec(range.trim()) : null;
  if (!match || (match[1] === '' && match[2] === '')) return whole;
  const body = await whole.blob();
  const size = body.size;
  let first;
  let last;
  if (match[1] === '') {
    first = Math.max(0, size - Number(match[2]));
    last = Number(match[2]) === 0 ? -1 : size - 1;
  } else {
    first = Number(match[1]);
    last = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
    if (match[2] !== '' && Number(match[2]) < first) return whole;
  }
  if (first >= size || last < first) {
    return new Response(null, { status: 416, headers: { 'Content-Range': `bytes */${size}` } });
  }
  return new Response(body.slice(first, last + 1), {
    status: 206,
    headers: {
      'Content-Type': whole.headers.get('Content-Type') || 'video/mp4',
      'Content-Range': `bytes ${first}-${last}/${size}`,
      'Content-Length': String(last - first + 1),
      'Accept-Ranges': 'bytes',
    },
  });
}
