// The page's way into the game: calls to the functions larivex.wasm exports for the page, and
// texts copied into the game's memory for them. The other page scripts reach the game only
// through this one. Bundled into larivex.js (--pre-js), like every script in this folder.
var LarivexGame = (function () {
  'use strict';

  // Calls the exported function `name` with the remaining arguments; undefined while the
  // game has no such function.
  function call(name) {
    var fn = Module['_' + name];
    if (typeof fn !== 'function') return undefined;
    return fn.apply(null, Array.prototype.slice.call(arguments, 1));
  }

  // Calls `name` with id and text, the text copied into the game's memory for the call.
  function callWithText(name, id, text) {
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    if (!ptr) return;
    stringToUTF8(text, ptr, size);
    call(name, id, ptr);
    _free(ptr);
  }

  // The text at ptr in the game's memory, as a string.
  function text(ptr) {
    return ptr ? UTF8ToString(ptr) : '';
  }

  return { call: call, callWithText: callWithText, text: text };
})();
