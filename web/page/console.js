// What the browser tests, the benchmarks and a developer at the console reach of the running
// game, as window.LarivexUi. The game itself never calls these.
var LarivexUi = (function () {
  'use strict';

  // The kept log lines (the last 500).
  function logLines() {
    var text = LarivexGame.text(LarivexGame.call('lx_log_text'));
    return text.length > 0 ? text.split('\n') : [];
  }

  return {
    logLines: logLines,
    frameTimes: LarivexMeasure.frameTimes,
    memoryBytes: LarivexMeasure.memoryBytes,
    element: LarivexDom.element
  };
})();
if (typeof window !== 'undefined') window.LarivexUi = LarivexUi;
