// ---- The interface the game calls --------------------------------------------------------

const student = {x: 0, z: 0};  // where the student was last drawn

// Further than a frame's walk or sprint: the student was moved (the places menu takes them to
// a door). The camera comes behind them at once, looking where they face, instead of sweeping
// across the yard through the buildings, and the picture fades in.
const MOVED_METRES = 3;
const ARRIVE_FADE_MS = 350;
function arrive(yawDegrees) {
  api.cameraYaw = wrapDegrees(yawDegrees);
  state.follow.ready = false;
  state.crownRise = 0;
  const still = typeof window.matchMedia === 'function' &&
      window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  if (canvas && typeof canvas.animate === 'function' && !still) {
    canvas.animate([{opacity: 0.2}, {opacity: 1}], {duration: ARRIVE_FADE_MS, easing: 'ease-out'});
  }
}

const api = {
  cameraYaw: 0,

  // Takes the canvas and the scene's solid blocks; returns false when WebGL2 is missing.
  // Nothing is built here: that is done in steps, when idle or in the next frames.
  init(targetCanvas, sceneBoxes) {
    if (!acquire(targetCanvas)) return false;
    state = freshState(sceneBoxes);
    setSigns(null);
    drawn.valid = false;
    api.cameraYaw = 0;
    prepareWhenIdle();
    // Started at once, between the scene's first frames (idle time may not come while they
    // run), so it is there when they end.
    if (state.hasWorld) buildYardSoon();
    return true;
  },

  // Draws one frame of the world for the player's state, if it can be seen and would look
  // any different from the last one drawn.
  frame(player) {
    const s = player || {};
    counts.frames++;
    counts.time01 = finiteOr(s.time01, 0);
    const now = performance.now();
    const dt = state.lastTime ? clamp((now - state.lastTime) / 1000, 0, 0.1) : 0;
    state.lastTime = now;
    if (!gl || !canvas || contextLost) return;
    if (covered) {
      counts.skippedCovered++;
      renderScale.lastDraw = 0;
      state.revealNext = false;
      dropRevealFence();
      showCanvas(false);
      prepareWhenIdle();
      return;
    }
    if (state.revealNext && drawn.valid) {
      // Shown as it was drawn: a new frame now would have the page wait for it.
      if (!drawnFrameDone()) {
        renderScale.lastDraw = 0;
        return;
      }
      state.revealNext = false;
      showCanvas(true);
      renderScale.lastDraw = 0;
      return;
    }
    if (!prepareStep(true) || ((sizeDirty || observed.width < 0) && !fitCanvas())) {
      renderScale.lastDraw = 0;
      return;
    }
    const width = canvas.width, height = canvas.height;
    if (view.width === 0 || view.height === 0) return;
    updateLight(counts.time01);

    const px = finiteOr(s.px, 0), py = finiteOr(s.py, 0), pz = finiteOr(s.pz, 0);
    if (state.follow.ready && Math.hypot(px - student.x, pz - student.z) > MOVED_METRES) {
      arrive(finiteOr(s.yaw, 0));
    }
    student.x = px;
    student.z = pz;
    const aspect = width / height;
    if (state.hasWorld) {
      updateCamera(px, py, pz, dt, aspect);
      poseStudent(px, py, pz, finiteOr(s.yaw, 0), Math.max(0, finiteOr(s.speed, 0)), dt);
      placeSigns();
    } else {
      // No world: look at the sky just above the horizon.
      eye[0] = 0; eye[1] = 1.6; eye[2] = 0;
      mat4.lookAt(viewMatrix, 0, 1.6, 0, 0, 7.6, 10);
      mat4.perspective(projectionMatrix, fieldOfView(aspect), aspect, NEAR, FAR * 2);
      mat4.multiply(viewProjection, projectionMatrix, viewMatrix);
    }

    describeFrame();
    if (!looksDifferent(width, height)) {
      counts.skippedUnchanged++;
      renderScale.lastDraw = 0;
      showCanvas(true);
      return;
    }
    counts.drawCalls = drawFrame(width, height, state.hasWorld ? worldMesh : null);
    counts.draws++;
    drawn.geometry.set(wanted.geometry);
    drawn.light.set(wanted.light);
    drawn.width = width;
    drawn.height = height;
    drawn.valid = true;
    if (canvasShown) {
      judgeInterval(now);
    } else {
      // The first frame after the canvas was hidden is drawn while it still is, so the
      // renderer's first-time work on it is done before the page waits for a frame to show.
      dropRevealFence();
      reveal.fence = gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0);
      reveal.frames = 0;
      gl.flush();
      renderScale.lastDraw = 0;
      state.revealNext = true;
      return;
    }
  },

  // True while a screen of the page hides the canvas whole: nothing is drawn, what the world
  // needs is made in idle time, and the last frame drawn stays on the canvas.
  setCovered(on) {
    covered = !!on;
    if (covered) {
      showCanvas(false);
      prepareWhenIdle();
    }
  },

  // The places' names, [{text, x, y, z}] in metres (the middle of each name's lower edge),
  // replacing the scene's signs before; each is shown over its spot while it can be seen.
  setSigns(list) { setSigns(list); },

  // Where the student was last drawn, {x, z} in metres (for the demo page and tests).
  studentPosition() { return {x: student.x, z: student.z}; },

  // Triangles in the yard as it is drawn now; 0 while it is still being built (for the demo
  // page and tests).
  triangleCount() { return worldMesh && !state.worldStale ? worldMesh.count / 3 : 0; },

  // The part of the screen the page leaves free, {x, y, width, height} in CSS pixels (null:
  // all of it); the student is framed in its middle.
  setViewFrame(rect) {
    const ok = rect && [rect.x, rect.y, rect.width, rect.height].every(
        v => typeof v === 'number' && isFinite(v)) && rect.width > 0 && rect.height > 0;
    viewFrame = ok ? {x: rect.x, y: rect.y, width: rect.width, height: rect.height} : null;
  },

  // Where the camera's eye was last, {x, y, z} in metres, how far it is from the head it
  // follows and how opaque the student is drawn (0..1) (for tests).
  camera() {
    return {x: eye[0], y: eye[1], z: eye[2], distance: state.follow.distance,
      studentAlpha: state.studentAlpha};
  },

  // Where the student's figure was last drawn on the screen, {x, y, width, height} in CSS
  // pixels; null before the first frame or when it is behind the camera (for tests).
  studentScreenBox() {
    if (!studentScreen.seen) return null;
    return {x: studentScreen.x, y: studentScreen.y, width: studentScreen.width,
      height: studentScreen.height};
  },

  // What the renderer has done so far (for tests and benchmarks): frames asked for, frames
  // drawn, the draw calls of the last one drawn, frames skipped while covered or unchanged,
  // the time of day it was last given, the yard's triangles (0 while it is being built) and
  // the canvas's current resolution.
  stats() {
    return {frames: counts.frames, draws: counts.draws, drawCalls: counts.drawCalls,
      triangles: api.triangleCount(),
      skippedCovered: counts.skippedCovered, skippedUnchanged: counts.skippedUnchanged,
      time01: counts.time01,
      covered, pixelRatio: renderScale.level < 0 ? 0 : pixelRatio(),
      width: canvas ? canvas.width : 0, height: canvas ? canvas.height : 0};
  },
};

// A fault of the renderer must not stop the game's frame: said once, then the yard stays
// as it is.
let failed = false;
// Two arguments at most, passed on as they are: a frame makes no array of them.
function guarded(fn, fallback) {
  return function (first, second) {
    try {
      return fn.call(api, first, second);
    } catch (error) {
      if (!failed) {
        failed = true;
        console.error('world: ' + ((error && error.message) || error));
      }
      return fallback;
    }
  };
}
api.init = guarded(api.init, false);
api.frame = guarded(api.frame, undefined);
api.setCovered = guarded(api.setCovered, undefined);
api.setSigns = guarded(api.setSigns, undefined);

// The page's canvas gets its context as this script runs, in a task of its own: made in the
// game's frame that first shows the world, the context's creation and its first questions to
// the GPU would lengthen that frame into a long task.
const pageCanvas = document.getElementById('world');
if (pageCanvas) guarded(acquire, false)(pageCanvas);

window.LarivexWorld = api;
window.dispatchEvent(new Event('larivex-world'));
