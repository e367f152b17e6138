// ---- Camera ------------------------------------------------------------------------------

// The fraction (0..1) of the way from (ox,oy,oz) by (dx,dy,dz) at which it first enters the
// reach the camera keeps from a building or fence (lo..hi). Trees are left out here: the camera
// glides clear of their crowns instead. A way that starts within that reach (the student's
// head close to a wall) counts from its start when it leads into the block itself.
function firstHit(ox, oy, oz, dx, dy, dz) {
  rayOrigin[0] = ox; rayOrigin[1] = oy; rayOrigin[2] = oz;
  rayDirection[0] = dx; rayDirection[1] = dy; rayDirection[2] = dz;
  let nearest = 1;
  for (const b of state.boxes) {
    if (b.style.kind === 'tree') continue;
    const t = slabEntry(b.lo, b.hi, nearest);
    if (t > 0) {
      nearest = t;
    } else if (t === 0 && slabEntry(b.real.lo, b.real.hi, nearest) > 0) {
      nearest = 0;
    }
  }
  return nearest;
}

// Where the way in rayOrigin, rayDirection first enters the box lo..hi before `limit`: its
// fraction, 0 when it starts inside, -1 when it misses.
function slabEntry(lo, hi, limit) {
  let t0 = 0, t1 = limit;
  for (let axis = 0; axis < 3; axis++) {
    const o = rayOrigin[axis], d = rayDirection[axis];
    if (Math.abs(d) < 1e-9) {
      if (o < lo[axis] || o > hi[axis]) return -1;
      continue;
    }
    const a = (lo[axis] - o) / d, c = (hi[axis] - o) / d;
    t0 = Math.max(t0, Math.min(a, c));
    t1 = Math.min(t1, Math.max(a, c));
    if (t0 > t1) return -1;
  }
  return t0;
}

// A tree's crown as addTree draws it: two squashed balls, {x, y, z, r, squash} each, the
// lower one held UNDER_CROWN clear of the ground at least, so the student walks under it with
// their head out of the leaves.
const UNDER_CROWN = 2.2;  // metres: a student is 1.82 m tall
function treeCrowns(b) {
  const base = b.cy - b.sy / 2;
  const r = Math.min(Math.max(b.sx, b.sz) * 1.25, b.sy * 0.36);
  const y = base + Math.max(b.sy * 0.64, UNDER_CROWN + r * 0.85);
  return [{x: b.cx, y, z: b.cz, r, squash: 0.85},
    {x: b.cx + r * 0.15, y: y + r * 0.65, z: b.cz - r * 0.1, r: r * 0.68, squash: 0.9}];
}

// The fraction (0..1) of the way from (ox,oy,oz) by (dx,dy,dz) at which it first comes
// within `margin` metres of a tree's crown. Starting inside that reach counts only when the
// way leads further in.
function firstCrown(ox, oy, oz, dx, dy, dz, margin) {
  let nearest = 1;
  for (const b of state.boxes) {
    if (!b.crowns) continue;
    for (const c of b.crowns) {
      // In the crown's own space, where it is a ball.
      const fx = ox - c.x, fy = (oy - c.y) / c.squash, fz = oz - c.z;
      const ex = dx, ey = dy / c.squash, ez = dz;
      const reach = c.r + margin;
      const a = ex * ex + ey * ey + ez * ez;
      const half = fx * ex + fy * ey + fz * ez;
      const outside = fx * fx + fy * fy + fz * fz - reach * reach;
      if (a < 1e-12) continue;
      if (outside <= 0) {
        if (half < 0) nearest = 0;
        continue;
      }
      const disc = half * half - a * outside;
      if (disc < 0 || half >= 0) continue;
      const t = (-half - Math.sqrt(disc)) / a;
      if (t < nearest) nearest = t;
    }
  }
  return nearest;
}

// The camera glides in to stay CROWN_EASE clear of a crown that comes between it and the
// student, and is held at once at CROWN_KEEP (more than the near plane) if the glide lags.
const CROWN_KEEP = 0.25;  // metres
const CROWN_EASE = 0.65;
const MIN_DISTANCE = 0.8;  // metres: as close as the camera comes of its own accord
const WALL_PAD = 0.1;  // metres short of the reach it keeps from a wall
const CLOSEST = 0.02;  // metres: the eye is never quite at the head, so it has a direction
// Closer to the head than FADE_FULL the student fades out, gone at FADE_GONE.
const FADE_FULL = 0.75;
const FADE_GONE = 0.35;
const RISE_STEP = 5;  // degrees tried at a time

// The least rise over pitch (in RISE_STEP steps, up to PITCH_MAX) at which the way from the
// head back to the camera passes clear of every crown; 0 when none does (it draws in then).
function riseOverCrowns(yaw, distance) {
  const follow = state.follow;
  for (let rise = 0; state.pitch + rise <= PITCH_MAX; rise += RISE_STEP) {
    const tilt = radians(state.pitch + rise);
    const dx = -Math.sin(yaw) * Math.cos(tilt), dy = Math.sin(tilt), dz = -Math.cos(yaw) *
        Math.cos(tilt);
    if (firstCrown(follow.x, follow.y, follow.z, dx * distance, dy * distance, dz * distance,
        CROWN_EASE) >= 1) return rise;
  }
  return 0;
}

// The projection before its lens shift, made again only when the aspect changes.
const lens = {aspect: 0, projection: new Float32Array(16)};

function updateCamera(px, py, pz, dt, aspect) {
  const follow = state.follow;
  const yawNow = finiteOr(api.cameraYaw, 0);
  const headY = py + HEAD_HEIGHT;
  const k = 1 - Math.exp(-FOLLOW_RATE * dt);
  const fullDistance = Math.hypot(CAMERA_BACK, CAMERA_HEIGHT - HEAD_HEIGHT);
  if (!follow.ready) {
    follow.x = px; follow.y = headY; follow.z = pz; follow.yaw = yawNow;
    follow.distance = fullDistance;
    follow.ready = true;
  } else {
    follow.x += (px - follow.x) * k;
    follow.y += (headY - follow.y) * k;
    follow.z += (pz - follow.z) * k;
    follow.yaw += wrapDegrees(yawNow - follow.yaw) * (1 - Math.exp(-20 * dt));
  }
  const yaw = radians(follow.yaw);
  // A crown behind the student: the camera rises over it, gliding, before it draws in.
  const rise = riseOverCrowns(yaw, fullDistance);
  state.crownRise += (rise - state.crownRise) * (dt > 0 ? 1 - Math.exp(-4 * dt) : 1);
  const tilt = radians(Math.min(PITCH_MAX, state.pitch + state.crownRise));
  const bx = -Math.sin(yaw) * Math.cos(tilt), by = Math.sin(tilt), bz = -Math.cos(yaw) *
      Math.cos(tilt);
  const wx = bx * fullDistance, wy = by * fullDistance, wz = bz * fullDistance;
  // Walls: pulled in at once when one comes between camera and player. Crowns: eased in
  // from the wider reach, never past the near one.
  // Never past a wall or a crown's near reach, however close to the head that brings it (the
  // student fades out then); the ease keeps MIN_DISTANCE where it can.
  const free = firstHit(follow.x, follow.y, follow.z, wx, wy, wz);
  const wallLimit = free < 1 ? Math.max(0, free * fullDistance - WALL_PAD) : fullDistance;
  const hardLimit = Math.max(CLOSEST, Math.min(wallLimit,
      firstCrown(follow.x, follow.y, follow.z, wx, wy, wz, CROWN_KEEP) * fullDistance));
  const wanted = Math.min(hardLimit, Math.max(MIN_DISTANCE,
      firstCrown(follow.x, follow.y, follow.z, wx, wy, wz, CROWN_EASE) * fullDistance));
  const rate = wanted < follow.distance ? 8 : 3;
  follow.distance += (wanted - follow.distance) * (1 - Math.exp(-rate * dt));
  follow.distance = Math.min(follow.distance, hardLimit);
  state.studentAlpha = clamp((follow.distance - FADE_GONE) / (FADE_FULL - FADE_GONE), 0, 1);
  eye[0] = follow.x + bx * follow.distance;
  eye[1] = Math.max(0.3, follow.y + by * follow.distance);
  eye[2] = follow.z + bz * follow.distance;
  mat4.lookAt(viewMatrix, eye[0], eye[1], eye[2], follow.x, follow.y, follow.z);
  if (lens.aspect !== aspect) {
    mat4.perspective(lens.projection, fieldOfView(aspect), aspect, NEAR, FAR);
    lens.aspect = aspect;
  }
  projectionMatrix.set(lens.projection);
  frameStudent(px, py, pz, dt);
  mat4.multiply(viewProjection, projectionMatrix, viewMatrix);
  studentBox(studentScreen, viewProjection, px, py, pz);
}

// ---- Where the student is framed (the page may cover part of the screen) ------------------
// The page gives the rectangle of the screen it leaves free (setViewFrame, CSS pixels) while
// a panel covers the rest; the picture slides, as a camera's lens shifts, until the student
// stands in the middle of it, and slides back when the panel goes. The camera itself stays.

const FRAME_RATE = 6;  // 1/s
const STUDENT_HALF_WIDTH = 0.3;  // metres: the figure's reach to each side
const STUDENT_HEIGHT = 1.82;
const studentScreen = {x: 0, y: 0, width: 0, height: 0, seen: false};
const unshifted = {x: 0, y: 0, width: 0, height: 0, seen: false};
let viewFrame = null;  // {x, y, width, height} or null: the whole screen

// The screen box (CSS pixels) of the student's figure under the view-projection vp.
function studentBox(out, vp, px, py, pz) {
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  out.seen = false;
  for (let i = 0; i < 8; i++) {
    const x = px + (i & 1 ? STUDENT_HALF_WIDTH : -STUDENT_HALF_WIDTH);
    const y = py + (i & 2 ? STUDENT_HEIGHT : 0);
    const z = pz + (i & 4 ? STUDENT_HALF_WIDTH : -STUDENT_HALF_WIDTH);
    const w = vp[3] * x + vp[7] * y + vp[11] * z + vp[15];
    if (w <= 1e-6) return out;  // behind the camera: no box
    const sx = ((vp[0] * x + vp[4] * y + vp[8] * z + vp[12]) / w + 1) / 2 * view.width;
    const sy = (1 - (vp[1] * x + vp[5] * y + vp[9] * z + vp[13]) / w) / 2 * view.height;
    x0 = Math.min(x0, sx); x1 = Math.max(x1, sx); y0 = Math.min(y0, sy); y1 = Math.max(y1, sy);
  }
  out.x = x0; out.y = y0; out.width = x1 - x0; out.height = y1 - y0; out.seen = true;
  return out;
}

// Slides the projection so the student eases into the middle of the free rectangle.
function frameStudent(px, py, pz, dt) {
  const lensShift = state.lensShift;
  let tx = 0, ty = 0;
  if (viewFrame && view.width > 0 && view.height > 0) {
    mat4.multiply(temp, projectionMatrix, viewMatrix);
    if (studentBox(unshifted, temp, px, py, pz).seen) {
      tx = viewFrame.x + viewFrame.width / 2 - (unshifted.x + unshifted.width / 2);
      ty = viewFrame.y + viewFrame.height / 2 - (unshifted.y + unshifted.height / 2);
    }
  }
  const s = state.lastTime && dt > 0 ? 1 - Math.exp(-FRAME_RATE * dt) : 1;
  lensShift.x += (tx - lensShift.x) * s;
  lensShift.y += (ty - lensShift.y) * s;
  if (Math.abs(lensShift.x) < 0.01 && Math.abs(lensShift.y) < 0.01) return;
  // Clip space moves by the shift times w: row 0 and row 1 gain a share of row 3.
  const nx = 2 * lensShift.x / view.width, ny = -2 * lensShift.y / view.height;
  for (let c = 0; c < 4; c++) {
    projectionMatrix[c * 4] += nx * projectionMatrix[c * 4 + 3];
    projectionMatrix[c * 4 + 1] += ny * projectionMatrix[c * 4 + 3];
  }
}

// A tall phone screen keeps at least a 50-degree view across, up to 85 degrees tall.
function fieldOfView(aspect) {
  const minAcross = radians(50);
  const tall = 2 * Math.atan(Math.tan(minAcross / 2) / aspect);
  return clamp(tall, radians(55), radians(85));
}
