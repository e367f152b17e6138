// The page's own states around the game: running once the game's first screen is built (the
// loading screen goes), the goodbye screen once the game has quit, whether a screen of the UI
// hides the world, and whether the page itself is hidden.
var LarivexScreens = (function () {
  'use strict';

  function ready() {
    document.documentElement.classList.add('lx-running');
    var loading = document.getElementById('lx-loading');
    if (loading) loading.hidden = true;
    document.dispatchEvent(new Event('larivex-ready'));
  }

  // The game no longer runs: nothing held stays held, and the page's game styles go.
  function stopPlaying() {
    LarivexInput.releaseEverything();
    document.documentElement.classList.remove('lx-running', 'lx-has-player');
  }

  function goodbye() {
    stopPlaying();
    var page = document.getElementById('lx-goodbye');
    if (!page) return;
    page.hidden = false;
    var again = page.querySelector('button');
    if (again) {
      again.addEventListener('click', function () { window.location.reload(); });
      again.focus();
    }
  }

  // The browser has WebGL2 but cannot make a context of it (a GPU it refuses, say): the game
  // cannot show its world, so the page says what the loading page says of such a browser.
  function unsupported() {
    stopPlaying();
    var page = document.getElementById('lx-unsupported');
    if (page) page.hidden = false;
  }

  // A day is not kept across a reload, so while the game shows an element that asks for it
  // (the scene's "ask-before-leaving" object, shown only during a day) leaving asks first,
  // with the browser's own prompt.
  function askBeforeLeaving() {
    if (!document.documentElement.classList.contains('lx-running')) return false;
    var guards = document.querySelectorAll('.ask-before-leaving');
    for (var i = 0; i < guards.length; i++) {
      if (!guards[i].closest('[hidden]')) return true;
    }
    return false;
  }

  window.addEventListener('beforeunload', function (event) {
    if (!askBeforeLeaving()) return;
    event.preventDefault();
    event.returnValue = '';
  });


  // ---- what the world needs to know of the page ----
  // A UI root (a layer over the whole screen) shown with an opaque background hides the world's
  // canvas whole, as the start screen does: the world then draws nothing. Looked at again
  // whenever the UI's elements, their classes or their shown state change, never per frame.
  var OPAQUE_COLOUR = /^rgb\(/;  // computed colours with an alpha below 1 are rgba()

  function hidesWorld(root) {
    if (root.hidden) return false;
    var style = getComputedStyle(root);
    if (style.display === 'none' || style.visibility === 'hidden' || style.opacity !== '1') {
      return false;
    }
    if (OPAQUE_COLOUR.test(style.backgroundColor)) return true;
    var image = style.backgroundImage;
    return /gradient\(/.test(image) && !/rgba\(|transparent/.test(image);
  }

  var worldCovered = null;
  function lookAtCovers() {
    var layer = document.getElementById('lx-ui');
    var world = window.LarivexWorld;
    if (!layer || !world || typeof world.setCovered !== 'function') return;
    var covered = Array.prototype.some.call(layer.children, function (root) {
      return root.classList.contains('lx-object') && hidesWorld(root);
    });
    if (covered === worldCovered) return;
    worldCovered = covered;
    world.setCovered(covered);
  }

  // The world's script comes after the start screen; it hears what it missed.
  window.addEventListener('larivex-world', function () {
    worldCovered = null;
    lookAtCovers();
  });

  var uiLayer = document.getElementById('lx-ui');
  if (uiLayer && typeof MutationObserver === 'function') {
    new MutationObserver(lookAtCovers).observe(uiLayer, {
      subtree: true, childList: true, attributes: true, attributeFilter: ['class', 'hidden']
    });
  }

  // The frames stop while the page is hidden; the game hears when it is back.
  document.addEventListener('visibilitychange', function () {
    LarivexGame.call('lx_page_shown', document.hidden ? 0 : 1);
  });

  return { ready: ready, goodbye: goodbye, unsupported: unsupported,
           askBeforeLeaving: askBeforeLeaving };
})();
