// What the browser tests, the benchmarks and a developer at the console reach of the running
// game, as window.LarivexUi. The game itself never calls these.
var LarivexUi = (function () {
  'use strict';

  // The kept log lines (the last 500).
  function logLines() {
    var text = LarivexGame.text(LarivexGame.call('lx_log_text'));
    return text.length > 0 ? text.split('\n') : [];
  }

  // Whether a new scene still starts or its page is still being made.
  function building() {
    return LarivexGame.call('lx_ui_building') === 1;
  }

  return {
    logLines: logLines,
    building: building,
    frameTimes: LarivexMeasure.frameTimes,
    memoryBytes: LarivexMeasure.memoryBytes,
    element: LarivexDom.element
  };
})();
if (typeof window !== 'undefined') window.LarivexUi = LarivexUi;
