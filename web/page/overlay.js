// The developer overlay, opened with ?debug: the game's log lines in a foldable box at the
// bottom of the page, the last 500 kept. Errors are marked.
var LarivexOverlay = (function () {
  'use strict';

  var KEPT_LINES = 500;
  var panel = null;

  function requested() {
    return /(?:^|[?&])debug(?:=|&|$)/.test(window.location.search.substring(1));
  }

  // Whether the game keeps its info lines (LarivexUi.logLines()): with the overlay, with ?log,
  // or when a test set window.larivexKeepLog before the game started. Otherwise it never
  // builds them.
  function logRequested() {
    return requested() || window.larivexKeepLog === true ||
        /(?:^|[?&])log(?:=|&|$)/.test(window.location.search.substring(1));
  }

  function make() {
    panel = document.createElement('div');
    panel.id = 'lx-debug';
    var bar = document.createElement('button');
    bar.type = 'button';
    bar.className = 'lx-debug-toggle';
    bar.textContent = 'log';
    bar.addEventListener('click', function () { panel.classList.toggle('lx-folded'); });
    var lines = document.createElement('div');
    lines.className = 'lx-debug-lines';
    panel.appendChild(bar);
    panel.appendChild(lines);
    document.body.appendChild(panel);
  }

  // Adds the lines of text (one or more, separated by line breaks).
  function append(text) {
    if (!panel) make();
    var box = panel.lastChild;
    var atEnd = box.scrollTop + box.clientHeight >= box.scrollHeight - 4;
    text.split('\n').forEach(function (line) {
      var row = document.createElement('div');
      if (line.lastIndexOf('error: ', 0) === 0) row.className = 'lx-debug-error';
      row.textContent = line;
      box.appendChild(row);
    });
    while (box.childNodes.length > KEPT_LINES) box.removeChild(box.firstChild);
    if (atEnd) box.scrollTop = box.scrollHeight;
  }

  return { requested: requested, logRequested: logRequested, append: append };
})();
