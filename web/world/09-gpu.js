// ---- GL setup ----------------------------------------------------------------------------
// The programs and buffers a frame needs, made a step at a time (the yard's in slices between
// frames or in idle time); the canvas shown only once a frame drawn on it is done; the context.

function compile(type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}

// Compiles and links without waiting: the status is asked for only once it is ready (or at
// once without KHR_parallel_shader_compile), so the page never stalls on the compiler.
function startProgram(vertexSource, fragmentSource) {
  const vs = compile(gl.VERTEX_SHADER, vertexSource);
  const fs = compile(gl.FRAGMENT_SHADER, fragmentSource);
  const program = gl.createProgram();
  gl.attachShader(program, vs);
  gl.attachShader(program, fs);
  gl.linkProgram(program);
  return {program, vs, fs, uniforms: null};
}

// True once the program is linked and its uniforms found; false while it is compiling;
// null when it failed.
function finishProgram(p, names) {
  if (p.uniforms) return true;
  if (parallelCompile &&
      !gl.getProgramParameter(p.program, parallelCompile.COMPLETION_STATUS_KHR)) {
    return false;
  }
  if (!gl.getProgramParameter(p.program, gl.LINK_STATUS)) {
    if (!gl.isContextLost()) {
      for (const shader of [p.vs, p.fs]) {
        if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
          console.error('LarivexWorld: shader did not compile: ' + gl.getShaderInfoLog(shader));
        }
      }
      console.error('LarivexWorld: shader did not link: ' + gl.getProgramInfoLog(p.program));
    }
    return null;
  }
  gl.deleteShader(p.vs);
  gl.deleteShader(p.fs);
  p.uniforms = {};
  names.forEach(name => { p.uniforms[name] = gl.getUniformLocation(p.program, name); });
  gl.uniformBlockBinding(p.program, gl.getUniformBlockIndex(p.program, 'Frame'), 0);
  return true;
}

const SOLID_UNIFORMS = ['uParts', 'uGlowColor', 'uAlpha'];
const SKY_UNIFORMS = [];

// slots: the uParts slot of each vertex; without them every vertex is the yard's (slot 0).
function upload(data, slots) {
  const vao = gl.createVertexArray();
  const buffer = gl.createBuffer();
  gl.bindVertexArray(vao);
  gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
  gl.bufferData(gl.ARRAY_BUFFER, data, gl.STATIC_DRAW);
  const stride = FLOATS_PER_VERTEX * 4;
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 3, gl.FLOAT, false, stride, 0);
  gl.enableVertexAttribArray(1);
  gl.vertexAttribPointer(1, 3, gl.FLOAT, false, stride, 12);
  gl.enableVertexAttribArray(2);
  gl.vertexAttribPointer(2, 4, gl.FLOAT, false, stride, 24);
  const buffers = [buffer];
  if (slots) {
    const slotBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, slotBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, slots, gl.STATIC_DRAW);
    gl.enableVertexAttribArray(3);
    gl.vertexAttribPointer(3, 1, gl.FLOAT, false, 4, 0);
    buffers.push(slotBuffer);
  }
  gl.bindVertexArray(null);
  return {vao, buffers, count: data.length / FLOATS_PER_VERTEX};
}

function release(mesh) {
  if (!mesh || !gl || contextLost) return;
  gl.deleteVertexArray(mesh.vao);
  mesh.buffers.forEach(buffer => gl.deleteBuffer(buffer));
}

// Everything on the GPU is gone with the context (lost, or a new one).
function forgetGpu() {
  solid = sky = null;
  worldMesh = cubeMesh = figureMesh = null;
  state.worldStale = true;
  drawn.valid = false;
  glState.ready = false;
  reveal.fence = null;  // went with its context
}

// One step of making what a frame needs, each short enough for a frame of its own: the
// programs, then (once they are linked) the small meshes, then the yard. True when all is
// there; false while there is more to do, or after a failure, which stops the world.
let gpuFailed = false;
// deadline: the performance.now() time by which a step that builds the yard stops.
function prepareStep(inFrame, deadline) {
  if (!gl || contextLost || gpuFailed) return false;
  if (!solid) {
    parallelCompile = gl.getExtension('KHR_parallel_shader_compile');
    solid = startProgram(SOLID_VERTEX_SHADER, SOLID_FRAGMENT_SHADER);
    sky = startProgram(SKY_VERTEX_SHADER, SKY_FRAGMENT_SHADER);
    return false;
  }
  const solidReady = finishProgram(solid, SOLID_UNIFORMS);
  const skyReady = finishProgram(sky, SKY_UNIFORMS);
  if (solidReady === null || skyReady === null) {
    gpuFailed = true;
    return false;
  }
  if (!solidReady || !skyReady) return false;
  if (!cubeMesh) {
    // The canvas takes its size while it is still hidden, and is warmed up at that size.
    if (covered && !fitCanvas()) return false;
    cubeMesh = upload(buildCube());
    const figure = buildFigure();
    figureMesh = upload(figure.data, figure.slots);
    figureMesh.bodyVertices = figure.bodyVertices;
    warmUp(cubeMesh);
    return false;
  }
  if (state.worldStale) {
    // A scene's first frame carries its build already: the yard is made in a task of its own.
    if (inFrame && state.hasWorld) {
      buildYardSoon();
      return false;
    }
    let data = null;
    if (state.hasWorld) {
      data = buildYard(deadline === undefined ? performance.now() + YARD_SLICE_MS : deadline);
      if (!data) return false;
    }
    release(worldMesh);
    worldMesh = data ? upload(data) : null;
    if (worldMesh) warmUp(worldMesh);
    state.worldStale = false;
    drawn.valid = false;
    return false;
  }
  return true;
}

// A software renderer compiles each way of drawing on its first use, which takes longer than
// a frame, and the page waits for it once it shows the canvas. So while the canvas is
// covered (and hidden, so the page does not wait for it), every draw of a frame is made once
// into a few of its pixels, and the renderer compiles them while nobody waits. A new yard is
// drawn so too while the canvas is still hidden: its upload is then done before a frame
// waits for it.
function warmUp(yard) {
  if (!covered && canvas.style.visibility !== 'hidden') return;
  drawFrame(4, 4, yard);
  gl.flush();
}

// The yard's build under way, {boxes, mesh, pieces, data}, or null. It goes on where it
// stopped, a slice at a time, each slice in a task of its own; data once it is all there.
let yardJob = null;

// A slice of the yard's build: pieces until `deadline`, at least one. The finished yard's
// vertices, in the step that finished them if it has time left for the upload, else in the
// next; null until then.
function buildYard(deadline) {
  if (!yardJob || yardJob.boxes !== state.boxes) {
    const mesh = new Mesh();
    yardJob = {boxes: state.boxes, mesh, pieces: yardPieces(mesh, state.boxes), data: null};
  }
  const job = yardJob;
  if (job.data) {
    yardJob = null;
    return job.data;
  }
  do {
    if (job.pieces.next().done) {
      job.data = job.mesh.vertices();
      if (performance.now() >= deadline) return null;
      yardJob = null;
      return job.data;
    }
  } while (performance.now() < deadline);
  return null;
}

// While the start screen waits, a small yard with every look is built once and thrown away,
// a slice per idle callback: the script engine compiles the builder then, and the day's yard
// later takes fewer and shorter slices.
const REHEARSAL_BOXES = [
  {look: 'school', cx: 0, cy: 3.5, cz: 30, sx: 24, sy: 7, sz: 9},
  {look: 'canteen', cx: 25, cy: 2, cz: 0, sx: 8, sy: 4, sz: 10},
  {look: 'clinic', cx: -25, cy: 2, cz: 0, sx: 8, sy: 4, sz: 8},
  {look: 'tree', cx: 12, cy: 3, cz: 12, sx: 1, sy: 6, sz: 1},
  {look: 'fence', cx: 0, cy: 0.6, cz: -40, sx: 60, sy: 1.2, sz: 0.2},
  {look: '', cx: -12, cy: 1, cz: 12, sx: 2, sy: 2, sz: 2},
];
let rehearsal = null;  // {pieces}, then true once done

function rehearse(deadline) {
  if (rehearsal === true) return true;
  if (!rehearsal) {
    const sample = REHEARSAL_BOXES.map(b => Object.assign({style: lookOf(b.look)}, b));
    rehearsal = {pieces: yardPieces(new Mesh(), sample)};
  }
  do {
    if (rehearsal.pieces.next().done) {
      rehearsal = true;
      return true;
    }
  } while (performance.now() < deadline);
  return false;
}

// Nothing is left for idle time: a covered frame asks for none then.
function allPrepared() {
  return rehearsal === true && !state.worldStale && !!cubeMesh && !!solid &&
      !!solid.uniforms && !!sky && !!sky.uniforms;
}

// While the canvas is covered, what the world will need is made in idle time, a step per
// idle callback, so the first frame it shows is cheap.
function prepareWhenIdle() {
  if (idleWaiting || !covered || allPrepared()) return;
  idleWaiting = true;
  const later = window.requestIdleCallback ?
    (fn => window.requestIdleCallback(fn, {timeout: 500})) : (fn => setTimeout(fn, 50));
  later(guarded(function idleStep(idle) {
    idleWaiting = false;
    const left = idle && typeof idle.timeRemaining === 'function' ? idle.timeRemaining() :
      YARD_SLICE_MS;
    const deadline = performance.now() + Math.min(YARD_SLICE_MS, left);
    if (!covered || gpuFailed || !gl || contextLost) return;
    if (!prepareStep(false, deadline) || !rehearse(deadline)) prepareWhenIdle();
  }, undefined));
}

// A scene's yard is built in slices, each a task of its own between the game's frames, one
// after the other until it is there; the frames show it when it is.
let yardWaiting = false;
function buildYardSoon() {
  if (yardWaiting) return;
  yardWaiting = true;
  setTimeout(guarded(function yardStep() {
    yardWaiting = false;
    if (!gl || contextLost || gpuFailed || !state.worldStale || !state.hasWorld) return;
    prepareStep(false, performance.now() + YARD_SLICE_MS);
    if (state.worldStale) buildYardSoon();
  }, undefined), 0);
}

// ---- The canvas's reveal -----------------------------------------------------------------

// A covered canvas is hidden as well: the page then never composites it, nor waits for what
// is drawn on it. It is shown again with a frame drawn for what it shows now, drawn while it
// was still hidden (in the frame before). Only the world sets its visibility, so that is
// remembered rather than read back every frame.
let canvasShown = null;  // null: not known for this canvas
// The renderer may take longer than a frame over its first-time work on that frame (a
// software one compiles each way of drawing then), and a page that shows the canvas before
// it is done waits for it in one long task. A fence says when it is done; a renderer whose
// fences never signal is waited for a few frames at most. Only frames with a live context
// come here.
const REVEAL_MAX_FRAMES = 30;
const reveal = {fence: null, frames: 0};
function dropRevealFence() {
  if (reveal.fence) gl.deleteSync(reveal.fence);
  reveal.fence = null;
}
function drawnFrameDone() {
  if (!reveal.fence) return true;
  reveal.frames++;
  if (reveal.frames < REVEAL_MAX_FRAMES &&
      gl.getSyncParameter(reveal.fence, gl.SYNC_STATUS) !== gl.SIGNALED) {
    return false;
  }
  dropRevealFence();
  return true;
}
function showCanvas(shown) {
  if (!canvas || canvasShown === shown) return;
  const visibility = shown ? '' : 'hidden';
  if (canvas.style.visibility !== visibility) canvas.style.visibility = visibility;
  canvasShown = shown;
  showSigns(shown);
}

// ---- The context -------------------------------------------------------------------------

// The canvas's context, made once; false when WebGL2 is missing.
function acquire(targetCanvas) {
  if (!targetCanvas || typeof targetCanvas.getContext !== 'function') return false;
  let context = null;
  try {
    // No multisampling: it doubles the cost of a frame on a software renderer, where the
    // render scale has better use for it.
    context = targetCanvas.getContext('webgl2', {antialias: false, alpha: false,
      powerPreference: 'low-power'});
  } catch (ignored) { context = null; }
  if (!context) return false;
  if (context !== gl) {
    gl = context;
    gpuFailed = false;
    forgetGpu();
  }
  if (renderScale.level < 0) chooseStartLevel();
  attach(targetCanvas);
  contextLost = gl.isContextLost();
  return true;
}
