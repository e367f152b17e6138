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

  function hasWebGL2() {
    try {
      var canvas = document.createElement('canvas');
      return !!(window.WebGL2RenderingContext && canvas.getContext('webgl2'));
    } catch (e) {
      return false;
    }
  }

  if (!hasWebAssembly() || !hasWebGL2()) {
    show('lx-unsupported');
    return;
  }

  var fill = document.querySelector('#lx-loading .lx-progress-fill');
  var status = document.querySelector('#lx-loading .lx-status');
  var mostDependencies = 0;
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

  // The build writes each file's versioned name here, so a new build never meets an old copy.
  var files = { 'larivex.js': 'larivex.js', 'larivex.wasm': 'larivex.wasm', 'larivex.data': 'larivex.data' };

  window.Module = {
    locateFile: function (path, prefix) {
      return prefix + (Object.prototype.hasOwnProperty.call(files, path) ? files[path] : path);
    },
    // Emscripten reports the records' download as "… (done/total)".
    setStatus: function (text) {
      var match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (match && Number(match[2]) > 0) progress(Number(match[1]) / Number(match[2]));
    },
    monitorRunDependencies: function (left) {
      mostDependencies = Math.max(mostDependencies, left);
      if (mostDependencies > 0) progress((mostDependencies - left) / mostDependencies);
      if (left === 0 && status) status.textContent = 'Menyiapkan…';
    },
    print: function () {},
    printErr: function (text) { console.error(text); },
    onAbort: function (what) { fail(String(what)); }
  };

  var script = document.createElement('script');
  script.src = files['larivex.js'];
  script.async = true;
  script.onerror = function () { fail('larivex.js could not be loaded'); };
  document.body.appendChild(script);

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
