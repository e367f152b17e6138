// The page's own states around the game: running once the game's first screen is built (the
// loading screen goes), and the goodbye screen once the game has quit.
var LarivexScreens = (function () {
  'use strict';

  function ready() {
    document.documentElement.classList.add('lx-running');
    var loading = document.getElementById('lx-loading');
    if (loading) loading.hidden = true;
  }

  function goodbye() {
    LarivexInput.releaseEverything();
    document.documentElement.classList.remove('lx-running', 'lx-has-player');
    var page = document.getElementById('lx-goodbye');
    if (!page) return;
    page.hidden = false;
    var again = page.querySelector('button');
    if (again) {
      again.addEventListener('click', function () { window.location.reload(); });
      again.focus();
    }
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

  return { ready: ready, goodbye: goodbye, askBeforeLeaving: askBeforeLeaving };
})();
