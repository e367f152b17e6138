// The loading page: checks that the browser can run the game, shows the download's progress,
// then starts larivex.js. The game hides this page once its first screen is built.
(function () {
  'use strict';

  function show(id) {
    var loading = document.getElementById('lx-loading');
    if (loading) loading.hidden = true;
    var page = document.getElementById(id);
    if (page) page.hidden = false;
  }

  function hasWebAssembly() {
    try {
      if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        return false;
      }
      // The smallest valid module: magic number and version.
      return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
    } catch (e) {
      return false;
    }
  }

  // Only whether the browser knows WebGL2: making a context costs a phone tens of
  // milliseconds here, and the world makes its own (the game says so if it cannot).
  function hasWebGL2() {
    return typeof window.WebGL2RenderingContext === 'function';
  }

  if (!hasWebAssembly() || !hasWebGL2()) {
    show('lx-unsupported');
    return;
  }

  var fill = document.querySelector('#lx-loading .lx-progress-fill');
  var status = document.querySelector('#lx-loading .lx-status');
  var failed = false;

  function progress(fraction) {
    if (fill) fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }

  function fail(what) {
    if (failed) return;
    failed = true;
    console.error('larivex: ' + what);
    show('lx-failed');
    var again = document.querySelector('#lx-failed button');
    if (again) again.addEventListener('click', function () { window.location.reload(); });
  }

  // The build writes each file's versioned name here, so a new build never meets an old copy,
  // and its sizes: its bytes, and its bytes as brotli (what crosses the wire).
  // The world's renderer is not needed for the start screen: it comes once that screen is up.
  var worldFile = 'world.js';
  document.addEventListener('larivex-ready', function () {
    var script = document.createElement('script');
    script.src = worldFile;
    script.async = true;
    script.onerror = function () { console.error('world.js could not be loaded'); };
    document.body.appendChild(script);
  }, { once: true });

  var files = { 'larivex.js': 'larivex.js', 'larivex.wasm': 'larivex.wasm', 'larivex.data': 'larivex.data' };
  var sizes = {};

  // The bar follows the bytes of the three files as they arrive, each weighed by its size on
  // the wire; it is full only once the game runs, just before its first screen is built.
  var DOWNLOAD_SHARE = 0.9;
  var parts = [];

  function track(name) {
    var known = sizes[name] || [0, 1];
    var part = { got: 0, size: known[0], weight: known[1], done: false };
    parts.push(part);
    return part;
  }

  function showProgress() {
    var done = 0;
    var all = 0;
    for (var i = 0; i < parts.length; i++) {
      var part = parts[i];
      all += part.weight;
      var share = part.done ? 1 : part.size > 0 ? Math.min(1, part.got / part.size) : 0;
      done += part.weight * share;
    }
    if (all > 0) progress(DOWNLOAD_SHARE * done / all);
  }

  // Reads a response's body to its end, counting its (decoded) bytes against the file's size;
  // the bytes, when kept.
  function count(response, part, keep) {
    if (!response.body || typeof response.body.getReader !== 'function') {
      return response.arrayBuffer().then(function (bytes) {
        part.done = true;
        showProgress();
        return new Uint8Array(bytes);
      });
    }
    var reader = response.body.getReader();
    var chunks = [];
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          part.done = true;
          showProgress();
          if (!keep) return null;
          var whole = new Uint8Array(part.got);
          for (var i = 0, at = 0; i < chunks.length; at += chunks[i].length, i++) {
            whole.set(chunks[i], at);
          }
          return whole;
        }
        if (keep) chunks.push(step.value);
        part.got += step.value.length;
        showProgress();
        return next();
      });
    }
    return next();
  }

  function download(name) {
    return fetch(files[name]).then(function (response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      return response;
    });
  }

  var wasmPart = track('larivex.wasm');
  var jsPart = track('larivex.js');
  var recordsPart = track('larivex.data');
  var wasm = download('larivex.wasm');
  var streaming = typeof WebAssembly.compileStreaming === 'function';
  // Compiled while it arrives, before larivex.js is even here; a copy of the stream counts its
  // bytes. Without streaming, the counted bytes are compiled once whole.
  var wasmBytes = wasm.then(function (response) {
    return count(streaming ? response.clone() : response, wasmPart, !streaming);
  });
  var wasmModule = streaming
    ? wasm.then(function (response) {
      return WebAssembly.compileStreaming(response).catch(function () {
        // A server that does not call it application/wasm: compile its bytes instead.
        return download('larivex.wasm').then(function (again) { return again.arrayBuffer(); })
          .then(function (bytes) { return WebAssembly.compile(bytes); });
      });
    })
    : wasmBytes.then(function (bytes) { return WebAssembly.compile(bytes); });
  wasmModule.catch(function (error) { fail('larivex.wasm: ' + error); });

  window.Module = {
    locateFile: function (path, prefix) {
      return prefix + (Object.prototype.hasOwnProperty.call(files, path) ? files[path] : path);
    },
    instantiateWasm: function (imports, receive) {
      wasmModule.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      }).catch(function (error) { fail('larivex.wasm: ' + error); });
      return {};
    },
    onRuntimeInitialized: function () { progress(1); },
    print: function () {},
    printErr: function (text) { console.error(text); },
    onAbort: function (what) { fail(String(what)); }
  };

  // larivex.js runs once the records are here, since the game reads them first; its fetch
  // leaves it in the HTTP cache, from where the script element takes it.
  Promise.all([
    download('larivex.js').then(function (response) { return count(response, jsPart, false); }),
    download('larivex.data').then(function (response) { return count(response, recordsPart, true); })
  ]).then(function (loaded) {
    window.Module.larivexRecords = loaded[1];
    if (status && wasmPart.done) status.textContent = 'Menyiapkan…';
    var script = document.createElement('script');
    script.src = files['larivex.js'];
    script.async = true;
    script.onerror = function () { fail('larivex.js could not be loaded'); };
    document.body.appendChild(script);
  }, function (error) { fail(String(error)); });
  wasmBytes.then(function () {
    if (status && jsPart.done && recordsPart.done) status.textContent = 'Menyiapkan…';
  }, function (error) { fail('larivex.wasm: ' + error); });

  // Offline play after the first visit; registered once the page has loaded, so its downloads
  // do not compete with the game's. A browser without it simply plays online.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('larivex: no offline play: ' + error);
      });
    });
  }
})();
