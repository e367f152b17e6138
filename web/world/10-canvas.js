// ---- Input: dragging on the canvas orbits the camera ---------------------------------------
// And the canvas's size: observed, fitted to the render scale, and that scale judged on the
// intervals between drawn frames.

function onPointerDown(e) {
  if (drag.id !== null) return;
  if (e.pointerType === 'mouse' && e.button !== 0) return;
  drag.id = e.pointerId;
  drag.x = e.clientX;
  drag.y = e.clientY;
  if (canvas.setPointerCapture) {
    try { canvas.setPointerCapture(e.pointerId); } catch (ignored) { /* pointer gone */ }
  }
  e.preventDefault();
}

function onPointerMove(e) {
  if (e.pointerId !== drag.id) return;
  const perPixel = DRAG_DEGREES_PER_PIXEL[e.pointerType] || 0.3;
  const dx = e.clientX - drag.x, dy = e.clientY - drag.y;
  drag.x = e.clientX;
  drag.y = e.clientY;
  api.cameraYaw = wrapDegrees(finiteOr(api.cameraYaw, 0) + dx * perPixel);
  state.pitch = clamp(state.pitch + dy * perPixel, PITCH_MIN, PITCH_MAX);
  e.preventDefault();
}

function onPointerEnd(e) {
  if (e.pointerId === drag.id) drag.id = null;
}

function onContextLost(e) {
  e.preventDefault();  // lets the browser restore it
  contextLost = true;
  forgetGpu();
}

function onContextRestored() {
  contextLost = false;
  sizeDirty = true;
  forgetGpu();
}

// The canvas's size comes from the observer, after the browser's own layout: reading it in a
// frame would force a layout of the whole page in the middle of the game's frame.
function onObserved(entries) {
  const box = entries[entries.length - 1].contentRect;
  observed.width = box.width;
  observed.height = box.height;
  sizeDirty = true;
}

function onResize() { sizeDirty = true; }

const CANVAS_LISTENERS = [
  ['pointerdown', onPointerDown], ['pointermove', onPointerMove], ['pointerup', onPointerEnd],
  ['pointercancel', onPointerEnd], ['lostpointercapture', onPointerEnd],
  ['webglcontextlost', onContextLost], ['webglcontextrestored', onContextRestored],
];

function attach(target) {
  if (canvas === target) return;
  if (canvas) {
    CANVAS_LISTENERS.forEach(([type, fn]) => canvas.removeEventListener(type, fn));
    if (resizeObserver) resizeObserver.disconnect();
  }
  canvas = target;
  // Hidden until a frame is drawn on it and done: until then it holds nothing to see, and
  // the page would wait for that frame to show it.
  canvasShown = null;
  showCanvas(false);
  canvas.style.touchAction = 'none';
  CANVAS_LISTENERS.forEach(([type, fn]) => canvas.addEventListener(type, fn));
  window.addEventListener('resize', onResize);
  observed.width = observed.height = -1;
  if (typeof ResizeObserver === 'function') {
    resizeObserver = resizeObserver || new ResizeObserver(onObserved);
    resizeObserver.observe(canvas);
  }
  drag.id = null;
  sizeDirty = true;
}

// ---- The canvas's size and render scale -------------------------------------------------

function pixelRatio() {
  const device = window.devicePixelRatio || 1;
  return Math.min(device, PIXEL_RATIO_LEVELS[Math.max(0, renderScale.level)]);
}

// The highest level the device's ratio allows, and the level to start from.
function chooseStartLevel() {
  const device = window.devicePixelRatio || 1;
  let top = 0;
  while (top + 1 < PIXEL_RATIO_LEVELS.length && PIXEL_RATIO_LEVELS[top + 1] <= device + 1e-6) {
    top++;
  }
  let start = START_PIXEL_RATIO;
  try {
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    if (SOFTWARE_RENDERER.test(name)) start = SOFTWARE_START_PIXEL_RATIO;
  } catch (ignored) { /* a renderer without a name starts like any other */ }
  let level = 0;
  while (level < top && PIXEL_RATIO_LEVELS[level + 1] <= start + 1e-6) level++;
  renderScale.top = top;
  renderScale.level = level;
}

// False until the canvas's size is known.
function fitCanvas() {
  if (sizeDirty) {
    sizeDirty = false;
    if (observed.width < 0) {
      if (resizeObserver) return false;  // the first observation is still to come
      observed.width = canvas.clientWidth;
      observed.height = canvas.clientHeight;
    }
    view.width = observed.width;
    view.height = observed.height;
    const ratio = pixelRatio();
    const width = Math.max(1, Math.round(view.width * ratio));
    const height = Math.max(1, Math.round(view.height * ratio));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
  }
  return observed.width >= 0;
}

// After a drawn frame: the interval since the one before, judged in windows of frames. A late
// window goes one level down (two when very late); a run of windows on time goes one up, a
// longer run each time that level has proved late.
function judgeInterval(now) {
  const interval = renderScale.lastDraw ? now - renderScale.lastDraw : PAUSE_MS;
  renderScale.lastDraw = now;
  if (interval >= PAUSE_MS) {
    renderScale.intervals.length = 0;
    renderScale.settle = Math.max(renderScale.settle, 2);
    return;
  }
  if (renderScale.settle > 0) {
    renderScale.settle--;
    return;
  }
  renderScale.intervals.push(interval);
  if (renderScale.intervals.length < SCALE_WINDOW) return;
  const sorted = renderScale.sorted;
  sorted.set(renderScale.intervals);
  sorted.sort();
  const median = sorted[sorted.length >> 1];
  renderScale.intervals.length = 0;
  let level = renderScale.level;
  if (median > LATE_MS) {
    renderScale.onTime = 0;
    if (level > 0) {
      renderScale.failures[level] = Math.min(renderScale.failures[level] + 1, 6);
      level = Math.max(0, level - (median > VERY_LATE_MS ? 2 : 1));
    }
  } else if (median < ON_TIME_MS && level < renderScale.top) {
    renderScale.onTime++;
    if (renderScale.onTime >= RAISE_AFTER << renderScale.failures[level + 1]) {
      renderScale.onTime = 0;
      level++;
    }
  } else {
    renderScale.onTime = 0;
  }
  if (level !== renderScale.level) {
    renderScale.level = level;
    renderScale.settle = SCALE_SETTLE;
    resizeSoon();
  }
}

// A new render scale reallocates the canvas's drawing buffer, once for its width and once for
// its height (10-20 ms on a slow phone while the renderer is busy): that is a task of its own
// between two frames, not part of one, and the next frame draws at the new size.
let resizeQueued = false;
function resizeSoon() {
  if (resizeQueued) return;
  resizeQueued = true;
  setTimeout(() => {
    resizeQueued = false;
    sizeDirty = true;
    if (canvas && !contextLost) fitCanvas();
  }, 0);
}
