// Measurements of the running game, for the benchmarks and the console: how long the last
// frames' work took and how large the game's memory is.
var LarivexMeasure = (function () {
  'use strict';

  var PARTS = { all: 0, game: 1, world: 2 };

  // The last frames' work, ms, oldest first: all of it (the engine frame, the DOM sync and the
  // world's update and drawing), or only part 'game' (engine frame and DOM sync) or 'world'.
  function frameTimes(part) {
    var which = PARTS[part === undefined ? 'all' : part];
    if (which === undefined) return [];
    var kept = LarivexGame.call('lx_frame_time_count');
    if (!(kept > 0)) return [];
    var ptr = _malloc(kept * 8);
    if (!ptr) return [];
    var copied = LarivexGame.call('lx_frame_times', ptr, kept, which) || 0;
    // Read after the calls: a memory growth replaces HEAPF64.
    var times = Array.prototype.slice.call(HEAPF64.subarray(ptr >> 3, (ptr >> 3) + copied));
    _free(ptr);
    return times;
  }

  // The size of the game's WebAssembly memory in bytes.
  function memoryBytes() {
    return typeof wasmMemory !== 'undefined' && wasmMemory ? wasmMemory.buffer.byteLength : 0;
  }

  return { frameTimes: frameTimes, memoryBytes: memoryBytes };
})();
