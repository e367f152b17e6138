// ---- The places' names over their doors --------------------------------------------------
// Each sign is a page element in a layer of its own over the canvas and under the game's UI,
// moved every drawn frame to where its spot is on the screen. The layer is hidden from screen
// readers: the places menu already names every place. A sign behind the camera, off the
// screen or behind a building is hidden; so is the layer whenever the canvas is.

const SIGN_EDGE = 0;  // CSS pixels: a spot this far past the screen's edge is off it

let signLayer = null;
const signElements = [];  // one per sign of state.signs, in its order
// Where each sign was last put, so an unchanged one is never written again.
const signPlaced = [];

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
  return signLayer;
}

// The scene's signs, replacing any before: [{text, x, y, z}], the spot the middle of the
// name's lower edge, in metres.
function setSigns(list) {
  state.signs = cleanSigns(list);
  signElements.splice(0).forEach(element => element.remove());
  signPlaced.length = 0;
  if (!state.signs.length || !makeSignLayer()) return;
  for (const sign of state.signs) {
    const element = document.createElement('div');
    element.className = 'lx-world-sign';
    element.textContent = sign.text;
    element.hidden = true;
    signLayer.appendChild(element);
    signElements.push(element);
    signPlaced.push({x: NaN, y: NaN, hidden: true});
  }
}

const signScreen = {x: 0, y: 0, seen: false};

// Each sign to its spot under this frame's camera.
function placeSigns() {
  for (let i = 0; i < signElements.length; i++) {
    const sign = state.signs[i], element = signElements[i], placed = signPlaced[i];
    signSpot(signScreen, viewProjection, sign.x, sign.y, sign.z, view.width, view.height);
    const hidden = !signScreen.seen || signBlocked(sign);
    if (hidden !== placed.hidden) {
      element.hidden = hidden;
      placed.hidden = hidden;
    }
    if (hidden) continue;
    const x = Math.round(signScreen.x), y = Math.round(signScreen.y);
    if (x === placed.x && y === placed.y) continue;
    element.style.transform = 'translate(' + x + 'px, ' + y + 'px) translate(-50%, -100%)';
    placed.x = x;
    placed.y = y;
  }
}

function showSigns(shown) {
  if (signLayer && signLayer.hidden === shown) signLayer.hidden = !shown;
}
