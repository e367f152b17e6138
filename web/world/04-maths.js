// ---- Small maths -------------------------------------------------------------------------

function radians(degrees) { return degrees * Math.PI / 180; }
function clamp(v, lo, hi) { return v < lo ? lo : v > hi ? hi : v; }
function finiteOr(v, fallback) { return typeof v === 'number' && isFinite(v) ? v : fallback; }
function wrapDegrees(d) { return d - 360 * Math.floor((d + 180) / 360); }

// Column-major 4x4 matrices, written into preallocated arrays.
const scratch = new Float32Array(16);
const mat4 = {
  identity(out) {
    out.fill(0);
    out[0] = out[5] = out[10] = out[15] = 1;
    return out;
  },
  // out = a * b; out may be a or b.
  multiply(out, a, b) {
    const m = scratch;
    for (let c = 0; c < 4; c++) {
      const b0 = b[c * 4], b1 = b[c * 4 + 1], b2 = b[c * 4 + 2], b3 = b[c * 4 + 3];
      for (let r = 0; r < 4; r++) {
        m[c * 4 + r] = a[r] * b0 + a[4 + r] * b1 + a[8 + r] * b2 + a[12 + r] * b3;
      }
    }
    out.set(m);
    return out;
  },
  perspective(out, fovY, aspect, near, far) {
    const f = 1 / Math.tan(fovY / 2);
    out.fill(0);
    out[0] = f / aspect;
    out[5] = f;
    out[10] = (far + near) / (near - far);
    out[11] = -1;
    out[14] = 2 * far * near / (near - far);
    return out;
  },
  // A left-handed look: looking along +z puts +x on the right of the screen.
  lookAt(out, ex, ey, ez, tx, ty, tz) {
    let fx = tx - ex, fy = ty - ey, fz = tz - ez;
    const fl = Math.hypot(fx, fy, fz) || 1;
    fx /= fl; fy /= fl; fz /= fl;
    let rx = fz, rz = -fx;  // up (0,1,0) x forward
    const rl = Math.hypot(rx, rz) || 1;
    rx /= rl; rz /= rl;
    const ux = fy * rz, uy = fz * rx - fx * rz, uz = -fy * rx;  // forward x right
    out[0] = rx; out[4] = 0; out[8] = rz; out[12] = -(rx * ex + rz * ez);
    out[1] = ux; out[5] = uy; out[9] = uz; out[13] = -(ux * ex + uy * ey + uz * ez);
    out[2] = -fx; out[6] = -fy; out[10] = -fz; out[14] = fx * ex + fy * ey + fz * ez;
    out[3] = 0; out[7] = 0; out[11] = 0; out[15] = 1;
    return out;
  },
  // out = a * translation(x, y, z); out may be a. Its factors are rounded as a matrix of
  // them would hold them, so it comes out as multiply would.
  translate(out, a, tx, ty, tz) {
    const x = Math.fround(tx), y = Math.fround(ty), z = Math.fround(tz);
    for (let r = 0; r < 4; r++) {
      const w = a[r] * x + a[4 + r] * y + a[8 + r] * z + a[12 + r];
      out[r] = a[r]; out[4 + r] = a[4 + r]; out[8 + r] = a[8 + r]; out[12 + r] = w;
    }
    return out;
  },
  // out = a * rotationX(angle); out may be a.
  rotateX(out, a, angle) {
    const c = Math.fround(Math.cos(angle)), s = Math.fround(Math.sin(angle));
    for (let r = 0; r < 4; r++) {
      const y = a[4 + r], z = a[8 + r];
      out[r] = a[r]; out[4 + r] = y * c + z * s; out[8 + r] = z * c - y * s;
      out[12 + r] = a[12 + r];
    }
    return out;
  },
  translation(out, x, y, z) {
    mat4.identity(out);
    out[12] = x; out[13] = y; out[14] = z;
    return out;
  },
  rotationY(out, angle) {
    const c = Math.cos(angle), s = Math.sin(angle);
    mat4.identity(out);
    out[0] = c; out[2] = -s; out[8] = s; out[10] = c;
    return out;
  },
  // Positive angles tip +y towards +z (a limb hanging down swings backwards).
  rotationX(out, angle) {
    const c = Math.cos(angle), s = Math.sin(angle);
    mat4.identity(out);
    out[5] = c; out[6] = s; out[9] = -s; out[10] = c;
    return out;
  },
  scaling(out, x, y, z) {
    mat4.identity(out);
    out[0] = x; out[5] = y; out[10] = z;
    return out;
  },
};
