// ---- State -------------------------------------------------------------------------------

let gl = null;
let canvas = null;
let solid = null;  // {program, uniforms}: the yard, the student, the shadow
let sky = null;  // {program, uniforms}
let parallelCompile = null;  // KHR_parallel_shader_compile, when there
let worldMesh = null;  // {vao, buffers, count}
let cubeMesh = null;
let figureMesh = null;  // also {bodyVertices}: the shadow's disc comes after the body
let worldStale = true;  // the yard's buffer is not yet made from `boxes`
let boxes = [];
let hasWorld = false;
let contextLost = false;
let covered = false;
let idleWaiting = false;
let sizeDirty = true;
let resizeObserver = null;
let lastTime = 0;

const drag = {id: null, x: 0, y: 0};
let pitch = Math.atan2(CAMERA_HEIGHT - HEAD_HEIGHT, CAMERA_BACK) * 180 / Math.PI;
const follow = {x: 0, y: 0, z: 0, yaw: 0, distance: 0, ready: false};
const walk = {phase: 0, amplitude: 0};
const angles = {legL: 0, legR: 0, armL: 0, armR: 0};
const view = {width: 0, height: 0};  // CSS pixels
const observed = {width: -1, height: -1};  // the canvas's CSS size as last observed

const viewMatrix = new Float32Array(16);
const projectionMatrix = new Float32Array(16);
const viewProjection = new Float32Array(16);
const model = new Float32Array(16);
const root = new Float32Array(16);
const temp = new Float32Array(16);
const temp2 = new Float32Array(16);
const eye = new Float32Array(3);
const rayOrigin = new Float64Array(3);
const rayDirection = new Float64Array(3);
const parts = new Float32Array(16 * PART_SLOTS);  // the matrices of uParts
mat4.identity(parts.subarray(0, 16));  // the yard stands where it was built

// What the last drawn frame showed, to tell whether the next one would look any different.
const drawn = {
  valid: false,
  geometry: new Float32Array(16 + 3 + 16 * PART_SLOTS),  // view-projection, eye, parts
  light: new Float32Array(19),
  width: 0, height: 0,
};
const wanted = {geometry: new Float32Array(drawn.geometry.length),
  light: new Float32Array(drawn.light.length)};

const counts = {frames: 0, draws: 0, drawCalls: 0, skippedCovered: 0, skippedUnchanged: 0,
  time01: 0};

// The render scale: a level of PIXEL_RATIO_LEVELS, judged on the intervals between drawn
// frames. A level found late is tried again only after ever longer runs on time.
const renderScale = {level: -1, top: 0, intervals: [], settle: SCALE_SETTLE, onTime: 0, lastDraw: 0,
  failures: new Array(PIXEL_RATIO_LEVELS.length).fill(0),
  sorted: new Float64Array(SCALE_WINDOW)};  // a window's intervals in order, for its median

// ---- Boxes from the game -----------------------------------------------------------------

function cleanBoxes(list) {
  if (!Array.isArray(list)) {
    if (list != null) console.error('LarivexWorld: init expects an array of boxes; drew none.');
    return [];
  }
  const clean = [];
  list.forEach((b, i) => {
    const fields = ['cx', 'cy', 'cz', 'sx', 'sy', 'sz'];
    if (!b || fields.some(f => typeof b[f] !== 'number' || !isFinite(b[f]))) {
      console.error('LarivexWorld: box ' + i + ' has a missing or non-finite centre or size; ' +
          'skipped.');
      return;
    }
    clean.push({look: typeof b.look === 'string' ? b.look : '', cx: b.cx, cy: b.cy, cz: b.cz,
      sx: Math.abs(b.sx), sy: Math.abs(b.sy), sz: Math.abs(b.sz)});
  });
  return clean;
}
