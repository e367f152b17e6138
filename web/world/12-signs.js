// ---- The places' names over their doors --------------------------------------------------
// Each sign is a page element in a layer of its own over the canvas and under the game's UI,
// moved every drawn frame to where its spot is on the screen. The layer is hidden from screen
// readers: the places menu already names every place. A sign behind the camera, off the
// screen or behind a building is hidden; so is the layer whenever the canvas is. A name that
// would lie partly under one of the game's boxes (a panel, a button, the touch controls) slides
// aside by up to half its width, still touching its spot, or is hidden: never half a name.
// The boxes and the names' sizes are read when they change (a ResizeObserver's callback, after
// the browser's own layout), never in a frame.

const SIGN_EDGE = 0;  // CSS pixels: a spot this far past the screen's edge is off it
const SIGN_SLIDES = [0, -0.25, 0.25, -0.5, 0.5];  // of a name's width, tried in turn
// Then down by its height, twice at most, onto the building's face under the spot: a panel
// of the game's over the roof line leaves the name on the wall rather than hidden.
const SIGN_DROPS = [0, 1, 2];
const UI_BOXES = '#lx-ui .lx-panel, #lx-ui button, #lx-touch .lx-stick, #lx-touch button';
const UI_SCAN_MS = 1000;  // how often the page is looked over for boxes that came or went

let signLayer = null;
const signElements = [];  // one per sign of state.signs, in its order
// Where each sign was last put, so an unchanged one is never written again, and its size.
const signPlaced = [];
const uiBoxes = new Map();  // element: {x0, y0, x1, y1} while on the screen, else null
let uiBoxList = [];  // uiBoxes' boxes on the screen
const sizes = new Map();  // a sign's element: {width, height}
let boxWatch = null;
let lastScan = -Infinity;

function readSizes(entries) {
  for (const entry of entries) {
    const el = entry.target;
    const r = el.getBoundingClientRect();
    if (sizes.has(el)) {
      sizes.set(el, {width: r.width, height: r.height});
    } else {
      uiBoxes.set(el, r.width > 0 && r.height > 0 ?
          {x0: r.left, y0: r.top, x1: r.right, y1: r.bottom} : null);
    }
  }
  listUiBoxes();
}

function listUiBoxes() {
  uiBoxList = [];
  for (const box of uiBoxes.values()) if (box) uiBoxList.push(box);
}

// The game's boxes the names keep clear of, looked over now and then for ones that came.
function watchUiBoxes(now) {
  if (now - lastScan < UI_SCAN_MS || !boxWatch) return;
  lastScan = now;
  for (const el of document.querySelectorAll(UI_BOXES)) {
    if (!uiBoxes.has(el)) {
      uiBoxes.set(el, null);
      boxWatch.observe(el);
    }
  }
  // A box that moved without changing size (the clock's line grew, the menu's button went
  // down with it) tells no observer: each is read again here, at most a layout a second.
  for (const el of uiBoxes.keys()) {
    if (!el.isConnected) {
      boxWatch.unobserve(el);
      uiBoxes.delete(el);
      continue;
    }
    const r = el.getBoundingClientRect();
    uiBoxes.set(el, r.width > 0 && r.height > 0 ?
        {x0: r.left, y0: r.top, x1: r.right, y1: r.bottom} : null);
  }
  listUiBoxes();
}

// Whether the rectangle x0..x1, y0..y1 lies whole on a screen of width x height and under
// none of boxes.
function rectClear(x0, y0, x1, y1, width, height, boxes) {
  if (x0 < 0 || y0 < 0 || x1 > width || y1 > height) return false;
  for (const b of boxes) {
    if (b && x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1) return false;
  }
  return true;
}

// The slide {dx, dy} (CSS pixels, right and down) that puts a name of size over the spot
// (x, y) clear of boxes, its lower edge on the spot before the slide; null when none does.
function signSlide(x, y, size, width, height, boxes) {
  for (const drop of SIGN_DROPS) {
    const dy = drop * size.height;
    for (const share of SIGN_SLIDES) {
      const dx = share * size.width;
      const x0 = x + dx - size.width / 2;
      if (rectClear(x0, y + dy - size.height, x0 + size.width, y + dy, width, height, boxes)) {
        return {dx, dy};
      }
    }
  }
  return null;
}

// What setSigns is given, kept: a finite spot and a text of one line each; the rest is left
// out with a word on the console.
function cleanSigns(list) {
  if (!Array.isArray(list)) {
    if (list != null) console.error('LarivexWorld: setSigns expects an array of signs; shows none.');
    return [];
  }
  const clean = [];
  list.forEach((s, i) => {
    if (!s || ['x', 'y', 'z'].some(f => typeof s[f] !== 'number' || !isFinite(s[f])) ||
        typeof s.text !== 'string') {
      console.error('LarivexWorld: sign ' + i + ' has no finite spot or no text; skipped.');
      return;
    }
    const text = s.text.replace(/\s+/g, ' ').trim();
    if (text) clean.push({x: s.x, y: s.y, z: s.z, text});
  });
  return clean;
}

// The screen point (CSS pixels) of (x, y, z) under the view-projection vp, into out; out.seen
// is false when the point is behind the camera or off the screen.
function signSpot(out, vp, x, y, z, width, height) {
  const w = vp[3] * x + vp[7] * y + vp[11] * z + vp[15];
  out.seen = false;
  if (!(w > NEAR * 0.5)) return out;
  out.x = ((vp[0] * x + vp[4] * y + vp[8] * z + vp[12]) / w + 1) / 2 * width;
  out.y = (1 - (vp[1] * x + vp[5] * y + vp[9] * z + vp[13]) / w) / 2 * height;
  out.seen = out.x >= -SIGN_EDGE && out.x <= width + SIGN_EDGE && out.y >= -SIGN_EDGE &&
      out.y <= height + SIGN_EDGE;
  return out;
}

// Whether a building or fence stands between the eye and the sign's spot.
function signBlocked(sign) {
  return firstHit(eye[0], eye[1], eye[2], sign.x - eye[0], sign.y - eye[1], sign.z - eye[2]) < 1;
}

function makeSignLayer() {
  if (signLayer || !canvas || typeof document.createElement !== 'function') return signLayer;
  signLayer = document.createElement('div');
  signLayer.className = 'lx-world-signs';
  signLayer.setAttribute('aria-hidden', 'true');
  if (canvas.parentNode) canvas.parentNode.insertBefore(signLayer, canvas.nextSibling);
  signLayer.hidden = canvasShown !== true;
  if (typeof ResizeObserver === 'function') boxWatch = new ResizeObserver(readSizes);
  return signLayer;
}

// The scene's signs, replacing any before: [{text, x, y, z}], the spot the middle of the
// name's lower edge, in metres.
function setSigns(list) {
  state.signs = cleanSigns(list);
  for (const element of signElements.splice(0)) {
    if (boxWatch) boxWatch.unobserve(element);
    sizes.delete(element);
    element.remove();
  }
  signPlaced.length = 0;
  if (!state.signs.length || !makeSignLayer()) return;
  lastScan = -Infinity;
  for (const sign of state.signs) {
    const element = document.createElement('div');
    element.className = 'lx-world-sign';
    element.textContent = sign.text;
    // Laid out while unseen, so its size is known before it first shows.
    element.style.visibility = 'hidden';
    signLayer.appendChild(element);
    signElements.push(element);
    sizes.set(element, null);
    if (boxWatch) boxWatch.observe(element);
    signPlaced.push({x: NaN, y: NaN, hidden: true});
  }
}

const signScreen = {x: 0, y: 0, seen: false};

// Each sign to its spot under this frame's camera.
function placeSigns() {
  if (signElements.length) watchUiBoxes(performance.now());
  for (let i = 0; i < signElements.length; i++) {
    const sign = state.signs[i], element = signElements[i], placed = signPlaced[i];
    signSpot(signScreen, viewProjection, sign.x, sign.y, sign.z, view.width, view.height);
    let slide = null;
    const size = sizes.get(element);
    if (signScreen.seen && size && !signBlocked(sign)) {
      slide = signSlide(signScreen.x, signScreen.y, size, view.width, view.height, uiBoxList);
    }
    const hidden = slide === null;
    if (hidden !== placed.hidden) {
      element.style.visibility = hidden ? 'hidden' : '';
      placed.hidden = hidden;
    }
    if (hidden) continue;
    const x = Math.round(signScreen.x + slide.dx), y = Math.round(signScreen.y + slide.dy);
    if (x === placed.x && y === placed.y) continue;
    element.style.transform = 'translate(' + x + 'px, ' + y + 'px) translate(-50%, -100%)';
    placed.x = x;
    placed.y = y;
  }
}

function showSigns(shown) {
  if (signLayer && signLayer.hidden === shown) signLayer.hidden = !shown;
}
