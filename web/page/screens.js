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

  return { ready: ready, goodbye: goodbye };
})();
