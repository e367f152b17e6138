// ---- State -------------------------------------------------------------------------------
// What lasts from one scene to the next: the context and what is made on it, the canvas and
// how it is sized, the frame last drawn. What belongs to one scene is in `state`, made whole
// again by each init.

let gl = null;
let canvas = null;
let solid = null;  // {program, uniforms}: the yard, the student, the shadow
let sky = null;  // {program, uniforms}
let parallelCompile = null;  // KHR_parallel_shader_compile, when there
let worldMesh = null;  // {vao, buffers, count}
let cubeMesh = null;
let figureMesh = null;  // also {bodyVertices}: the shadow's disc comes after the body
let contextLost = false;
let covered = false;
let idleWaiting = false;
let sizeDirty = true;
let resizeObserver = null;

const drag = {id: null, x: 0, y: 0};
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

// ---- One scene's state ------------------------------------------------------------------

// The scene's blocks as the renderer keeps them, from what init is given: each with its look
// (style), the box the camera keeps out of (lo, hi) and, for a tree, its crowns.
function readBoxes(list) {
  const boxes = cleanBoxes(list);
  boxes.forEach(b => {
    b.style = lookOf(b.look);
    // What the camera keeps out of: the block and WALL_CLEAR around it (roofs stand on top).
    b.lo = [b.cx - b.sx / 2 - WALL_CLEAR, b.cy - b.sy / 2, b.cz - b.sz / 2 - WALL_CLEAR];
    b.hi = [b.cx + b.sx / 2 + WALL_CLEAR, b.cy + b.sy / 2 + Math.max(0.4, WALL_CLEAR),
      b.cz + b.sz / 2 + WALL_CLEAR];
    b.real = {lo: [b.cx - b.sx / 2, b.cy - b.sy / 2, b.cz - b.sz / 2],
      hi: [b.cx + b.sx / 2, b.cy + b.sy / 2, b.cz + b.sz / 2]};
    b.crowns = b.style.kind === 'tree' ? treeCrowns(b) : null;
  });
  return boxes;
}

// Everything that belongs to one scene, as it is before that scene's first frame.
function freshState(list) {
  const boxes = readBoxes(list);
  return {
    boxes,
    hasWorld: boxes.length > 0,
    worldStale: true,  // the yard's buffer is not yet made from `boxes`
    revealNext: false,  // a frame was drawn on the hidden canvas: show it once it is done
    lastTime: 0,  // performance.now() of the last frame; 0: none yet
    pitch: Math.atan2(CAMERA_HEIGHT - HEAD_HEIGHT, CAMERA_BACK) * 180 / Math.PI,
    follow: {x: 0, y: 0, z: 0, yaw: 0, distance: 0, ready: false},
    crownRise: 0,  // degrees the camera has risen over a crown behind the student
    studentAlpha: 1,  // below 1 while the camera is drawn in close to the head
    lensShift: {x: 0, y: 0},  // CSS pixels, right and down
    walk: {phase: 0, amplitude: 0},
    signs: [],  // {x, y, z, text}: the places' names (setSigns)
  };
}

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

// Made here, before any init, so a frame asked for first finds an empty scene.
let state = freshState([]);
