// The 3D yard's script as the build joins it (platform/web/WebDist.cmake, MODE=world), run in
// this process on a page without a canvas. Each call gives a world of its own and `inside`, which
// evaluates an expression within the script's closure, where its parts' names are.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');

const ROOT = path.resolve(__dirname, '..', '..');
let joined = null;

function joinedScript() {
  if (joined) return joined;
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'larivex-world-'));
  try {
    const out = path.join(folder, 'world.js');
    const cmake = process.env.LARIVEX_CMAKE || 'cmake';
    const script = path.join(ROOT, 'platform', 'web', 'WebDist.cmake');
    execFileSync(cmake, ['-DMODE=world', `-DSOURCE=${ROOT}`, `-DOUT=${out}`, '-P', script],
        { stdio: ['ignore', 'ignore', 'inherit'] });
    joined = fs.readFileSync(out, 'utf8');
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  return joined;
}

function loadWorld() {
  const text = joinedScript();
  const end = '})();\n';
  assert.ok(text.endsWith(end), 'the world script no longer ends its closure with ' + end);
  // The closure's last statement hands out an evaluator of code inside it.
  const source = '(function (window, document, Event, console) {\nreturn ' +
      text.slice(0, -end.length) + 'return (code) => eval(code);\n})();\n})';
  const errors = [];
  const events = [];
  const window = { dispatchEvent: (event) => events.push(event.type), addEventListener() {} };
  const document = { getElementById: () => null };
  class Event { constructor(type) { this.type = type; } }
  const quiet = { error: (message) => errors.push(String(message)), log() {}, warn() {} };
  const inside = vm.runInThisContext(source, { filename: 'world.js' })(window, document, Event,
    quiet);
  return { inside, errors, events, window };
}

module.exports = { loadWorld, ROOT };
