// Measurements of the running game, for the benchmarks and the console: how long the last
// frames' work took in C++ and how large the game's memory is.
var LarivexMeasure = (function () {
  'use strict';

  // The last frames' work in C++ (engine frame, DOM sync, world update), ms, oldest first.
  function frameTimes() {
    var kept = LarivexGame.call('lx_frame_time_count');
    if (!(kept > 0)) return [];
    var ptr = _malloc(kept * 8);
    if (!ptr) return [];
    var copied = LarivexGame.call('lx_frame_times', ptr, kept) || 0;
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
