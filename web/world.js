// The school yard behind the game's HTML UI: grass, a sports field, paths, the buildings, trees
// and fences the scene's colliders describe, the student walking among them, a third-person
// camera the player orbits by dragging on the canvas, and a sky and sunlight that follow the
// time of day. Plain WebGL2, two small shader programs; everything that never moves is one
// vertex buffer built once per scene, the student one more, so a frame is four draw calls.
//
//   LarivexWorld.init(canvas, boxes)  after each scene load; false when WebGL2 is missing.
//                                     boxes: [{look, cx, cy, cz, sx, sy, sz}], look one of LOOKS
//   LarivexWorld.frame(state)         every frame: {px, py, pz, yaw, speed, time01}
//   LarivexWorld.setCovered(covered)  true while a screen of the page hides the canvas whole
//   LarivexWorld.studentPosition()    {x, z} where the student was last drawn
//   LarivexWorld.stats()              frames, draws, draw calls, render scale (tests, benchmarks)
//   LarivexWorld.cameraYaw            degrees, 0 looks along +z; changed by dragging
//   LarivexWorld.setViewFrame(rect)   the screen rectangle a panel leaves free, or null
//   LarivexWorld.studentScreenBox()   {x, y, width, height} of the student on the screen
//
// Cheap to run: a frame is drawn only when it would look different (the camera, the student
// or the light moved) and nothing covers the canvas; the programs and the yard's buffer are
// made in steps of their own, in idle time while the canvas is covered (the yard of a scene
// that comes in view, in slices of a few milliseconds between the game's frames), never in one
// long task; a canvas is shown only once the renderer is done with the first frame drawn on
// it, so the page never waits for its first-time work; and the canvas's resolution steps down
// while frames run late and back up, one step at a time, once they keep time.
//
// A failure inside init or frame is reported once on the console; the game goes on without
// its yard rather than stopping in the middle of a frame.
//
// The world is left-handed like the game's movement: looking along +z, +x is on the right.
(function () {
  'use strict';

  // ---- Tunables ---------------------------------------------------------------------------

  // The canvas's backing resolution in device pixels per CSS pixel: one of these levels, never
  // above the device's own ratio. A software renderer starts lower; a slow GPU finds its level.
  const PIXEL_RATIO_LEVELS = [0.6, 0.75, 0.9, 1, 1.25, 1.5, 1.75, 2];
  const START_PIXEL_RATIO = 1.5;
  const SOFTWARE_START_PIXEL_RATIO = 1;
  const SOFTWARE_RENDERER = /swiftshader|llvmpipe|softpipe|software|basic render/i;
  const FRAME_MS = 1000 / 60;  // the interval a frame should keep
  const LATE_MS = FRAME_MS * 1.2;  // a median interval above this: one level down
  const VERY_LATE_MS = FRAME_MS * 1.8;  // ... above this: two levels down
  const ON_TIME_MS = FRAME_MS * 1.08;  // a median interval below this counts as on time
  const SCALE_WINDOW = 20;  // drawn frames judged together
  const SCALE_SETTLE = 8;  // drawn frames not judged after a change of size or a pause
  const RAISE_AFTER = 4;  // windows on time in a row before one level up; doubled per failure
  const PAUSE_MS = 250;  // a longer interval is a pause (a hidden tab, a scene load), not a frame
  const YARD_SLICE_MS = 4;  // the longest a task spends building the yard before it yields
  const CAMERA_BACK = 6.0;  // metres behind the player
  const CAMERA_HEIGHT = 3.0;  // metres above the feet
  const HEAD_HEIGHT = 1.6;  // metres: the point the camera looks at
  const PITCH_MIN = -10;  // degrees: the camera's angle over the head; below 0 it looks up
  const PITCH_MAX = 65;  // degrees: looking down on the player
  const DRAG_DEGREES_PER_PIXEL = {mouse: 0.3, pen: 0.3, touch: 0.45};
  const FOLLOW_RATE = 10;  // 1/s: how fast the camera catches up with the player
  const NEAR = 0.2;
  const FAR = 400;
  const FOG_START = 50;  // metres
  const FOG_END = 170;
  const GROUND_HALF_SIZE = 200;  // metres
  const STRIDE_LEG = 0.82;  // metres: the figure's leg length, for swing frequency

  // ---- Shaders ----------------------------------------------------------------------------

  // Everything solid: the yard (part 0, where it was built), the student's parts and the
  // shadow under the feet, each placed by its matrix in uParts. Every face is flat, so lighting
  // it per vertex is exact; only the fog, which changes across a face, is per pixel.
  const PART_SLOTS = 18;  // 0 the yard, 1-16 the student's parts, 17 the shadow

  // What both programs take from a frame, in one uniform buffer written once a frame (std140:
  // each vec3 starts a row of four floats; uNight fills uEye's row).
  const FRAME_BLOCK = `
layout(std140) uniform Frame {
  mat4 uViewProjection;
  vec3 uEye;
  float uNight;          // 0 by day, 1 at night: lit windows
  vec3 uSunDirection;    // towards the sun (or the moon at night)
  vec3 uSunColor;
  vec3 uSkyHorizon;
  vec3 uAmbientSky;
  vec3 uAmbientGround;
  vec3 uSkyTop;
};`;
  const FRAME_FLOATS = 16 + 4 * 7;
  const SOLID_VERTEX_SHADER = `#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;  // rgb, and a: how much it glows after dark
layout(location = 3) in float aPart;
${FRAME_BLOCK}
uniform mat4 uParts[${PART_SLOTS}];
uniform vec3 uGlowColor;
out vec3 vWorld;
out vec3 vColor;
void main() {
  mat4 model = uParts[int(aPart + 0.5)];
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 lit = aColor.rgb * (ambient + uSunColor * max(dot(n, uSunDirection), 0.0));
  vColor = mix(lit, uGlowColor, aColor.a * uNight);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}`;

  const SOLID_FRAGMENT_SHADER = `#version 300 es
precision highp float;
${FRAME_BLOCK}
uniform float uAlpha;
in vec3 vWorld;
in vec3 vColor;
out vec4 outColor;
void main() {
  float fog = smoothstep(${FOG_START.toFixed(1)}, ${FOG_END.toFixed(1)}, distance(vWorld, uEye));
  outColor = vec4(mix(vColor, uSkyHorizon, fog), uAlpha);
}`;

  // The backdrop: a cube around the eye at the far plane, drawn after everything solid so only
  // the pixels nothing else covered are shaded, coloured by the view direction.
  const SKY_VERTEX_SHADER = `#version 300 es
layout(location = 0) in vec3 aPosition;
${FRAME_BLOCK}
out vec3 vDirection;
void main() {
  vDirection = aPosition;
  vec4 clip = uViewProjection * vec4(uEye + aPosition * 10.0, 1.0);
  gl_Position = clip.xyww * vec4(1.0, 1.0, 0.999999, 1.0);
}`;

  const SKY_FRAGMENT_SHADER = `#version 300 es
precision highp float;
${FRAME_BLOCK}
in vec3 vDirection;
out vec4 outColor;
void main() {
  vec3 view = normalize(vDirection);
  float up = clamp(view.y, 0.0, 1.0);
  vec3 sky = mix(uSkyHorizon, uSkyTop, sqrt(up));
  float toSun = max(dot(view, uSunDirection), 0.0);
  // The sun (or moon) disc fades out while the light passes from one to the other.
  float disc = abs(uNight * 2.0 - 1.0);
  vec3 discColor = mix(uSunColor * 1.6, vec3(0.92, 0.94, 1.0), uNight);
  float glow = toSun * toSun;
  glow *= glow;
  glow *= glow;  // toSun to the 8th
  sky += disc * (uSunColor * 0.25 * glow * glow * glow +
                 discColor * smoothstep(0.99962, 0.99975, toSun));
  if (uNight > 0.6) {
    vec3 cell = floor(view * 400.0);
    float star = fract(sin(dot(cell, vec3(12.9898, 78.233, 45.164))) * 43758.5453);
    sky += vec3(step(0.9985, star) * smoothstep(0.6, 1.0, uNight) * smoothstep(0.05, 0.3, view.y));
  }
  outColor = vec4(sky, 1.0);
}`;

  // ---- The sky through the day -------------------------------------------------------------
  // Keyframes over time01 (0 = 06:00, 0.25 = 12:00, 0.5 = 18:00, 0.75 = 00:00). Azimuth in
  // degrees from +z towards +x, growing through the day so the last key wraps onto the first.

  const SKY_KEYS = [
    {t: 0.00, top: [0.50, 0.72, 0.95], horizon: [1.00, 0.86, 0.68], sun: [1.25, 1.00, 0.76],
     sky: [0.62, 0.62, 0.66], ground: [0.50, 0.44, 0.36], elevation: 30, azimuth: 130, night: 0},
    {t: 0.12, top: [0.38, 0.64, 0.96], horizon: [0.86, 0.90, 0.93], sun: [1.02, 0.97, 0.87],
     sky: [0.62, 0.65, 0.72], ground: [0.50, 0.46, 0.40], elevation: 50, azimuth: 150, night: 0},
    {t: 0.25, top: [0.22, 0.52, 0.95], horizon: [0.70, 0.84, 0.98], sun: [0.94, 0.92, 0.87],
     sky: [0.58, 0.64, 0.76], ground: [0.50, 0.48, 0.42], elevation: 56, azimuth: 180, night: 0},
    {t: 0.42, top: [0.25, 0.54, 0.93], horizon: [0.74, 0.85, 0.95], sun: [1.02, 0.96, 0.84],
     sky: [0.58, 0.63, 0.74], ground: [0.50, 0.47, 0.40], elevation: 42, azimuth: 220, night: 0},
    {t: 0.50, top: [0.40, 0.32, 0.62], horizon: [1.00, 0.58, 0.34], sun: [1.20, 0.68, 0.40],
     sky: [0.60, 0.48, 0.62], ground: [0.44, 0.32, 0.28], elevation: 15, azimuth: 250, night: 0.2},
    {t: 0.58, top: [0.24, 0.17, 0.44], horizon: [0.80, 0.42, 0.44], sun: [0.85, 0.45, 0.45],
     sky: [0.46, 0.38, 0.56], ground: [0.24, 0.18, 0.22], elevation: 6, azimuth: 262, night: 0.7},
    {t: 0.68, top: [0.03, 0.05, 0.16], horizon: [0.10, 0.14, 0.30], sun: [0.40, 0.48, 0.72],
     sky: [0.23, 0.28, 0.44], ground: [0.09, 0.09, 0.14], elevation: 45, azimuth: 320, night: 1},
    {t: 0.92, top: [0.04, 0.06, 0.18], horizon: [0.12, 0.15, 0.32], sun: [0.38, 0.46, 0.68],
     sky: [0.23, 0.28, 0.44], ground: [0.09, 0.09, 0.14], elevation: 40, azimuth: 420, night: 1},
    {t: 0.98, top: [0.28, 0.32, 0.58], horizon: [0.95, 0.64, 0.52], sun: [0.95, 0.66, 0.50],
     sky: [0.46, 0.43, 0.58], ground: [0.26, 0.22, 0.24], elevation: 14, azimuth: 475, night: 0.4},
  ];
  SKY_KEYS.push(Object.assign({}, SKY_KEYS[0], {t: 1, azimuth: SKY_KEYS[0].azimuth + 360}));

  const WINDOW_GLOW = [1.0, 0.82, 0.45];
  const SUN_STRENGTH = 0.55;  // keeps lit tops near their own colour instead of washing out

  const light = {
    top: new Float32Array(3), horizon: new Float32Array(3), sun: new Float32Array(3),
    sky: new Float32Array(3), ground: new Float32Array(3), direction: new Float32Array(3),
    night: 0,
  };

  function mixInto(out, a, b, s) {
    for (let i = 0; i < 3; i++) out[i] = a[i] + (b[i] - a[i]) * s;
  }

  function updateLight(time01) {
    const t = time01 - Math.floor(time01);
    let i = 0;
    while (i < SKY_KEYS.length - 2 && t >= SKY_KEYS[i + 1].t) i++;
    const a = SKY_KEYS[i];
    const b = SKY_KEYS[i + 1];
    const x = Math.min(1, Math.max(0, (t - a.t) / (b.t - a.t)));
    const s = x * x * (3 - 2 * x);
    mixInto(light.top, a.top, b.top, s);
    mixInto(light.horizon, a.horizon, b.horizon, s);
    mixInto(light.sun, a.sun, b.sun, s);
    for (let k = 0; k < 3; k++) light.sun[k] *= SUN_STRENGTH;
    mixInto(light.sky, a.sky, b.sky, s);
    mixInto(light.ground, a.ground, b.ground, s);
    light.night = a.night + (b.night - a.night) * s;
    const elevation = radians(a.elevation + (b.elevation - a.elevation) * s);
    const azimuth = radians(a.azimuth + (b.azimuth - a.azimuth) * s);
    light.direction[0] = Math.sin(azimuth) * Math.cos(elevation);
    light.direction[1] = Math.sin(elevation);
    light.direction[2] = Math.cos(azimuth) * Math.cos(elevation);
  }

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

  // ---- Geometry building -------------------------------------------------------------------
  // Interleaved triangles: position (3), normal (3), colour with glow (4).

  const FLOATS_PER_VERTEX = 10;

  // Written straight into a typed array that doubles when full: a yard's build leaves no
  // garbage of small arrays behind for the collector to stop a frame for.
  function Mesh() {
    this.data = new Float32Array(FLOATS_PER_VERTEX * 3 * 256);
    this.length = 0;  // floats written
  }

  Mesh.prototype.vertex = function (p, nx, ny, nz, color, glow) {
    if (this.length + FLOATS_PER_VERTEX > this.data.length) {
      const larger = new Float32Array(this.data.length * 2);
      larger.set(this.data);
      this.data = larger;
    }
    const d = this.data;
    let i = this.length;
    d[i++] = p[0]; d[i++] = p[1]; d[i++] = p[2];
    d[i++] = nx; d[i++] = ny; d[i++] = nz;
    d[i++] = color[0]; d[i++] = color[1]; d[i++] = color[2]; d[i++] = glow;
    this.length = i;
  };

  // What was written, as the vertex buffer takes it.
  Mesh.prototype.vertices = function () { return this.data.subarray(0, this.length); };

  // A flat triangle whose normal points away from `inside`.
  Mesh.prototype.triangle = function (a, b, c, color, glow, inside) {
    const ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
    const nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const length = Math.hypot(nx, ny, nz) || 1;
    const cx = (a[0] + b[0] + c[0]) / 3 - inside[0];
    const cy = (a[1] + b[1] + c[1]) / 3 - inside[1];
    const cz = (a[2] + b[2] + c[2]) / 3 - inside[2];
    const sign = nx * cx + ny * cy + nz * cz < 0 ? -1 : 1;
    const x = sign * nx / length, y = sign * ny / length, z = sign * nz / length;
    this.vertex(a, x, y, z, color, glow || 0);
    this.vertex(b, x, y, z, color, glow || 0);
    this.vertex(c, x, y, z, color, glow || 0);
  };

  // A flat quad a-b-c-d (in order around its edge).
  Mesh.prototype.quad = function (a, b, c, d, color, glow, inside) {
    this.triangle(a, b, c, color, glow, inside);
    this.triangle(a, c, d, color, glow, inside);
  };

  // A horizontal rectangle on the ground at height y.
  Mesh.prototype.groundRect = function (x0, z0, x1, z1, y, color) {
    const below = [0, y - 1, 0];
    this.quad([x0, y, z0], [x1, y, z0], [x1, y, z1], [x0, y, z1], color, 0, below);
  };

  // A ground strip of the given width from (ax, az) to (bx, bz).
  Mesh.prototype.groundStrip = function (ax, az, bx, bz, width, y, color) {
    const length = Math.hypot(bx - ax, bz - az) || 1;
    const ox = -(bz - az) / length * width / 2, oz = (bx - ax) / length * width / 2;
    const below = [0, y - 1, 0];
    this.quad([ax + ox, y, az + oz], [bx + ox, y, bz + oz], [bx - ox, y, bz - oz],
        [ax - ox, y, az - oz], color, 0, below);
  };

  // A flat ring (or disc when inner is 0) on the ground.
  Mesh.prototype.groundRing = function (cx, cz, inner, outer, segments, y, color) {
    const below = [0, y - 1, 0];
    for (let i = 0; i < segments; i++) {
      const a0 = i / segments * Math.PI * 2, a1 = (i + 1) / segments * Math.PI * 2;
      const o0 = [cx + Math.cos(a0) * outer, y, cz + Math.sin(a0) * outer];
      const o1 = [cx + Math.cos(a1) * outer, y, cz + Math.sin(a1) * outer];
      if (inner <= 0) {
        this.triangle([cx, y, cz], o0, o1, color, 0, below);
      } else {
        const i0 = [cx + Math.cos(a0) * inner, y, cz + Math.sin(a0) * inner];
        const i1 = [cx + Math.cos(a1) * inner, y, cz + Math.sin(a1) * inner];
        this.quad(i0, o0, o1, i1, color, 0, below);
      }
    }
  };

  // An axis-aligned block by its centre and full size; the bottom only when asked.
  Mesh.prototype.block = function (cx, cy, cz, sx, sy, sz, color, options) {
    const opts = options || {};
    const x0 = cx - sx / 2, x1 = cx + sx / 2, y0 = cy - sy / 2, y1 = cy + sy / 2;
    const z0 = cz - sz / 2, z1 = cz + sz / 2;
    const inside = [cx, cy, cz];
    const glow = opts.glow || 0;
    const side = opts.sideColor || color;
    this.quad([x0, y1, z0], [x1, y1, z0], [x1, y1, z1], [x0, y1, z1], color, glow, inside);
    if (opts.bottom) {
      this.quad([x0, y0, z0], [x1, y0, z0], [x1, y0, z1], [x0, y0, z1], side, glow, inside);
    }
    this.quad([x0, y0, z0], [x1, y0, z0], [x1, y1, z0], [x0, y1, z0], side, glow, inside);
    this.quad([x0, y0, z1], [x1, y0, z1], [x1, y1, z1], [x0, y1, z1], side, glow, inside);
    this.quad([x0, y0, z0], [x0, y0, z1], [x0, y1, z1], [x0, y1, z0], side, glow, inside);
    this.quad([x1, y0, z0], [x1, y0, z1], [x1, y1, z1], [x1, y1, z0], side, glow, inside);
  };

  // A flat-shaded icosahedron, each face a slightly different shade.
  Mesh.prototype.icosahedron = function (cx, cy, cz, radius, squash, color, seed) {
    const g = (1 + Math.sqrt(5)) / 2;
    const v = [[-1, g, 0], [1, g, 0], [-1, -g, 0], [1, -g, 0], [0, -1, g], [0, 1, g],
      [0, -1, -g], [0, 1, -g], [g, 0, -1], [g, 0, 1], [-g, 0, -1], [-g, 0, 1]];
    const faces = [[0, 11, 5], [0, 5, 1], [0, 1, 7], [0, 7, 10], [0, 10, 11], [1, 5, 9],
      [5, 11, 4], [11, 10, 2], [10, 7, 6], [7, 1, 8], [3, 9, 4], [3, 4, 2], [3, 2, 6],
      [3, 6, 8], [3, 8, 9], [4, 9, 5], [2, 4, 11], [6, 2, 10], [8, 6, 7], [9, 8, 1]];
    const scale = radius / Math.hypot(1, g);
    const turn = seed * 1.7;
    const c = Math.cos(turn), s = Math.sin(turn);
    const points = v.map(p => [cx + (p[0] * c + p[2] * s) * scale, cy + p[1] * scale * squash,
      cz + (-p[0] * s + p[2] * c) * scale]);
    const centre = [cx, cy, cz];
    faces.forEach((f, i) => {
      const shade = 0.9 + 0.2 * fract(Math.sin((i + 1) * 12.9898 + seed * 78.233) * 43758.5453);
      const tone = [color[0] * shade, color[1] * shade, color[2] * shade];
      this.triangle(points[f[0]], points[f[1]], points[f[2]], tone, 0, centre);
    });
  };

  function fract(x) { return x - Math.floor(x); }

  // 0..1, the same for the same place: small variations between blocks of one look.
  function hashPlace(b) {
    const text = b.cx + ',' + b.cz;
    let h = 2166136261;
    for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 16777619);
    return (h >>> 0) / 4294967296;
  }

  // ---- The yard ----------------------------------------------------------------------------

  const COLORS = {
    grass: [0.40, 0.64, 0.30],
    grassDark: [0.37, 0.60, 0.28],
    field: [0.48, 0.72, 0.34],
    line: [0.97, 0.97, 0.94],
    path: [0.84, 0.74, 0.56],
    plaza: [0.75, 0.71, 0.63],
    plazaEdge: [0.62, 0.56, 0.48],
    glass: [0.30, 0.42, 0.54],
    door: [0.45, 0.30, 0.22],
    trunk: [0.48, 0.33, 0.22],
    crown: [0.30, 0.60, 0.27],
    fence: [0.95, 0.93, 0.86],
    fenceCap: [0.78, 0.72, 0.62],
    neutral: [0.78, 0.77, 0.74],
    neutralRoof: [0.52, 0.52, 0.52],
  };

  // The looks a block may name (its collider's look): the buildings, each with its colours and
  // details, trees and fences. A block with no look is a neutral block with a flat roof.
  const LOOKS = {
    school: {kind: 'building', wall: [0.97, 0.94, 0.85], trim: [0.80, 0.24, 0.20],
      roof: [0.74, 0.36, 0.24], pitched: true, sign: true, doorWidth: 2.4},
    canteen: {kind: 'building', wall: [0.99, 0.72, 0.46], trim: [0.90, 0.92, 0.90],
      roof: [0.56, 0.30, 0.22], pitched: false, awning: true, doorWidth: 1.8},
    library: {kind: 'building', wall: [0.58, 0.72, 0.92], trim: [0.95, 0.95, 0.95],
      roof: [0.28, 0.36, 0.55], pitched: true, doorWidth: 1.6},
    clinic: {kind: 'building', wall: [0.80, 0.94, 0.88], trim: [0.98, 0.98, 0.98],
      roof: [0.95, 0.95, 0.93], pitched: false, cross: true, doorWidth: 1.4},
    home: {kind: 'building', wall: [0.99, 0.90, 0.62], trim: [0.98, 0.98, 0.96],
      roof: [0.78, 0.30, 0.22], pitched: true, doorWidth: 1.1},
    tree: {kind: 'tree'},
    fence: {kind: 'fence'},
  };
  const PLAIN = {kind: 'plain'};
  const unknownLooks = new Set();

  function lookOf(name) {
    if (!name) return PLAIN;
    if (Object.prototype.hasOwnProperty.call(LOOKS, name)) return LOOKS[name];
    if (!unknownLooks.has(name)) {
      unknownLooks.add(name);
      console.error('LarivexWorld: no look named "' + name + '"; drawn as a plain block.');
    }
    return PLAIN;
  }

  // The wall of a building that faces the yard's centre (the origin): its outward normal
  // (nx, nz), its centre on the ground, the direction along it (tx, tz), its length.
  function frontFace(b) {
    const dx = -b.cx / (b.sx || 1), dz = -b.cz / (b.sz || 1);
    if (Math.abs(dx) >= Math.abs(dz)) {
      const nx = dx >= 0 ? 1 : -1;
      return {nx, nz: 0, x: b.cx + nx * b.sx / 2, z: b.cz, tx: 0, tz: 1, length: b.sz};
    }
    const nz = dz >= 0 ? 1 : -1;
    return {nx: 0, nz, x: b.cx, z: b.cz + nz * b.sz / 2, tx: 1, tz: 0, length: b.sx};
  }

  // The four walls of a box, each as for frontFace.
  function walls(b) {
    return [
      {nx: 1, nz: 0, x: b.cx + b.sx / 2, z: b.cz, tx: 0, tz: 1, length: b.sz},
      {nx: -1, nz: 0, x: b.cx - b.sx / 2, z: b.cz, tx: 0, tz: 1, length: b.sz},
      {nx: 0, nz: 1, x: b.cx, z: b.cz + b.sz / 2, tx: 1, tz: 0, length: b.sx},
      {nx: 0, nz: -1, x: b.cx, z: b.cz - b.sz / 2, tx: 1, tz: 0, length: b.sx},
    ];
  }

  // A rectangle flat on a wall, `out` metres in front of it, from `along0` to `along1` along
  // the wall and from y0 to y1.
  function wallPanel(mesh, wall, along0, along1, y0, y1, out, color, glow) {
    const px = wall.x + wall.nx * out, pz = wall.z + wall.nz * out;
    const inside = [wall.x - wall.nx, (y0 + y1) / 2, wall.z - wall.nz];
    mesh.quad([px + wall.tx * along0, y0, pz + wall.tz * along0],
        [px + wall.tx * along1, y0, pz + wall.tz * along1],
        [px + wall.tx * along1, y1, pz + wall.tz * along1],
        [px + wall.tx * along0, y1, pz + wall.tz * along0], color, glow, inside);
  }

  // A generator: it pauses after each wall and before the roof, so a yard's build can stop
  // between them when its time is up (see yardPieces).
  function* addBuilding(mesh, b, style) {
    const base = b.cy - b.sy / 2, top = b.cy + b.sy / 2;
    mesh.block(b.cx, b.cy, b.cz, b.sx, b.sy, b.sz, style.wall);
    // A darker plinth grounds the walls.
    mesh.block(b.cx, base + 0.2, b.cz, b.sx + 0.08, 0.4, b.sz + 0.08, scale(style.wall, 0.72));

    const floors = Math.max(1, Math.floor(b.sy / 2.8));
    const floorHeight = b.sy / floors;
    const front = frontFace(b);
    const doorWidth = Math.min(style.doorWidth, front.length * 0.4);
    const doorHeight = Math.min(2.2, floorHeight * 0.78);

    for (const wall of walls(b)) {
      yield;
      const isFront = wall.nx === front.nx && wall.nz === front.nz;
      const count = Math.floor((wall.length - 1.2) / 2.4);
      for (let f = 0; f < floors; f++) {
        const y0 = base + f * floorHeight + floorHeight * 0.38;
        const y1 = base + f * floorHeight + floorHeight * 0.78;
        for (let i = 0; i < count; i++) {
          const along = (i - (count - 1) / 2) * 2.4;
          if (isFront && f === 0 && Math.abs(along) < doorWidth / 2 + 0.7) continue;
          wallPanel(mesh, wall, along - 0.55, along + 0.55, y0, y1, 0.02, COLORS.glass, 1);
          wallPanel(mesh, wall, along - 0.65, along + 0.65, y0 - 0.12, y0, 0.04, style.trim, 0);
        }
      }
      if (floors > 1) {
        // A trim band between the floors all around.
        wallPanel(mesh, wall, -wall.length / 2 - 0.02, wall.length / 2 + 0.02,
            base + floorHeight - 0.12, base + floorHeight + 0.12, 0.03, style.trim, 0);
      }
    }

    // The door, facing the yard, in a trim frame, both in front of the plinth (0.04 m out).
    const door = front;
    wallPanel(mesh, door, -doorWidth / 2 - 0.15, doorWidth / 2 + 0.15, base, base + doorHeight +
        0.15, 0.06, style.trim, 0);
    wallPanel(mesh, door, -doorWidth / 2, doorWidth / 2, base, base + doorHeight, 0.08,
        COLORS.door, 0.25);

    if (style.sign) addSign(mesh, door, base + doorHeight + 0.35, front.length, style);
    if (style.cross) addCross(mesh, door, base, top, doorWidth, front.length);
    if (style.awning) addAwning(mesh, door, base + doorHeight + 0.2, doorWidth, style);

    yield;
    if (style.pitched) addPitchedRoof(mesh, b, style);
    else addFlatRoof(mesh, b, style);
  }

  function scale(color, k) { return [color[0] * k, color[1] * k, color[2] * k]; }

  // The school's name board over the door: a white board in a red frame with dark "letters".
  function addSign(mesh, wall, y, wallLength, style) {
    const width = Math.min(7, wallLength * 0.45);
    wallPanel(mesh, wall, -width / 2, width / 2, y, y + 0.95, 0.05, style.trim, 0);
    wallPanel(mesh, wall, -width / 2 + 0.12, width / 2 - 0.12, y + 0.12, y + 0.83, 0.07,
        [0.99, 0.99, 0.97], 0.1);
    const letters = 9;
    const pitch = (width - 0.9) / letters;
    for (let i = 0; i < letters; i++) {
      const along = -width / 2 + 0.45 + pitch * (i + 0.2);
      const tall = i % 3 === 1 ? 0.3 : 0.38;
      wallPanel(mesh, wall, along, along + pitch * 0.6, y + 0.28, y + 0.28 + tall, 0.09,
          [0.20, 0.24, 0.36], 0);
    }
  }

  // The clinic's red cross on the wall beside its door.
  function addCross(mesh, wall, base, top, doorWidth, wallLength) {
    const size = Math.min(1.1, (top - base) * 0.4, wallLength / 2 - doorWidth / 2 - 0.5);
    if (size <= 0.3) return;
    const red = [0.86, 0.16, 0.16];
    const along = doorWidth / 2 + 0.3 + size / 2, yc = base + 1.5, bar = size / 3;
    wallPanel(mesh, wall, along - size / 2, along + size / 2, yc - bar / 2, yc + bar / 2, 0.05,
        red, 0.3);
    wallPanel(mesh, wall, along - bar / 2, along + bar / 2, yc - size / 2, yc + size / 2, 0.05,
        red, 0.3);
  }

  // A striped canopy over the canteen's door.
  function addAwning(mesh, wall, y, doorWidth, style) {
    const width = doorWidth + 2.2, depth = 1.1, stripes = 6;
    for (let i = 0; i < stripes; i++) {
      const a0 = -width / 2 + i * width / stripes, a1 = a0 + width / stripes;
      const color = i % 2 ? style.trim : [0.88, 0.28, 0.22];
      const p = (along, out, h) => [wall.x + wall.nx * out + wall.tx * along, h,
        wall.z + wall.nz * out + wall.tz * along];
      const under = [wall.x + wall.nx * depth * 0.5, y - 1, wall.z + wall.nz * depth * 0.5];
      mesh.quad(p(a0, 0, y + 0.5), p(a1, 0, y + 0.5), p(a1, depth, y), p(a0, depth, y), color,
          0, under);
    }
  }

  function addFlatRoof(mesh, b, style) {
    const top = b.cy + b.sy / 2;
    mesh.block(b.cx, top + 0.15, b.cz, b.sx + 0.5, 0.3, b.sz + 0.5, style.roof,
        {bottom: true, sideColor: scale(style.roof, 0.85)});
    mesh.block(b.cx, top + 0.35, b.cz, b.sx - 0.6, 0.12, b.sz - 0.6, scale(style.roof, 0.8));
  }

  // A gabled roof with its ridge along the longer side, gables in the wall colour.
  function addPitchedRoof(mesh, b, style) {
    const y0 = b.cy + b.sy / 2, over = 0.45;
    const alongX = b.sx >= b.sz;
    const half = (alongX ? b.sz : b.sx) / 2;
    const rise = Math.min(2.2, half * 0.75);
    const x0 = b.cx - b.sx / 2 - over, x1 = b.cx + b.sx / 2 + over;
    const z0 = b.cz - b.sz / 2 - over, z1 = b.cz + b.sz / 2 + over;
    const yEave = y0 - over * rise / half;
    const yRidge = y0 + rise;
    const inside = [b.cx, y0, b.cz];
    const roof = style.roof;
    const eave = scale(roof, 0.6);
    if (alongX) {
      const r0 = [x0, yRidge, b.cz], r1 = [x1, yRidge, b.cz];
      mesh.quad([x0, yEave, z0], [x1, yEave, z0], r1, r0, roof, 0, inside);
      mesh.quad([x0, yEave, z1], [x1, yEave, z1], r1, r0, roof, 0, inside);
      mesh.triangle([x0 + over, y0, b.cz - half], [x0 + over, y0, b.cz + half],
          [x0 + over, yRidge - over * rise / half, b.cz], style.wall, 0, inside);
      mesh.triangle([x1 - over, y0, b.cz - half], [x1 - over, y0, b.cz + half],
          [x1 - over, yRidge - over * rise / half, b.cz], style.wall, 0, inside);
      mesh.quad([x0, yEave, z0], [x1, yEave, z0], [x1, yEave, z1], [x0, yEave, z1], eave, 0,
          [b.cx, yEave + 1, b.cz]);
    } else {
      const r0 = [b.cx, yRidge, z0], r1 = [b.cx, yRidge, z1];
      mesh.quad([x0, yEave, z0], [x0, yEave, z1], r1, r0, roof, 0, inside);
      mesh.quad([x1, yEave, z0], [x1, yEave, z1], r1, r0, roof, 0, inside);
      mesh.triangle([b.cx - half, y0, z0 + over], [b.cx + half, y0, z0 + over],
          [b.cx, yRidge - over * rise / half, z0 + over], style.wall, 0, inside);
      mesh.triangle([b.cx - half, y0, z1 - over], [b.cx + half, y0, z1 - over],
          [b.cx, yRidge - over * rise / half, z1 - over], style.wall, 0, inside);
      mesh.quad([x0, yEave, z0], [x1, yEave, z0], [x1, yEave, z1], [x0, yEave, z1], eave, 0,
          [b.cx, yEave + 1, b.cz]);
    }
  }

  function addTree(mesh, b) {
    const base = b.cy - b.sy / 2;
    const h = hashPlace(b);
    const width = Math.max(b.sx, b.sz);
    const trunkHeight = b.sy * 0.5;
    const trunk = Math.min(b.sx, b.sz) * 0.32;
    mesh.block(b.cx, base + trunkHeight / 2, b.cz, trunk, trunkHeight, trunk, COLORS.trunk);
    const green = [COLORS.crown[0] * (0.9 + 0.2 * h), COLORS.crown[1] * (0.95 + 0.1 * h),
      COLORS.crown[2]];
    const radius = Math.min(width * 1.25, b.sy * 0.36);
    mesh.icosahedron(b.cx, base + b.sy * 0.64, b.cz, radius, 0.85, green, h * 10);
    mesh.icosahedron(b.cx + radius * 0.15, base + b.sy * 0.64 + radius * 0.65, b.cz - radius * 0.1,
        radius * 0.68, 0.9, scale(green, 1.08), h * 10 + 3);
  }

  // A light, low-looking fence: a rail on top of a thin wall, and posts every few metres.
  function addFence(mesh, b) {
    const base = b.cy - b.sy / 2, top = b.cy + b.sy / 2;
    const alongX = b.sx >= b.sz;
    const length = alongX ? b.sx : b.sz;
    const thick = alongX ? b.sz : b.sx;
    mesh.block(b.cx, b.cy - 0.04, b.cz, b.sx, b.sy - 0.08, b.sz, COLORS.fence);
    mesh.block(b.cx, top - 0.04, b.cz, alongX ? b.sx : thick * 1.6, 0.08, alongX ? thick * 1.6 :
        b.sz, COLORS.fenceCap);
    const posts = Math.max(1, Math.round(length / 10));
    for (let i = 0; i <= posts; i++) {
      const along = -length / 2 + Math.min(length - 0.1, Math.max(0.1, i * length / posts));
      const x = alongX ? b.cx + along : b.cx, z = alongX ? b.cz : b.cz + along;
      mesh.block(x, base + (b.sy + 0.15) / 2, z, thick * 1.8, b.sy + 0.15, thick * 1.8,
          COLORS.fenceCap);
    }
  }

  function overlapsAny(x0, z0, x1, z1, solids) {
    return solids.some(b => x0 < b.cx + b.sx / 2 && x1 > b.cx - b.sx / 2 &&
        z0 < b.cz + b.sz / 2 && z1 > b.cz - b.sz / 2);
  }

  // A football field with its markings, as large as fits (up to 20 x 12 m) around (0, -18).
  function addField(mesh, solids) {
    const cx = 0, cz = -18;
    let hx = 10, hz = 6;
    while (hx > 4 && overlapsAny(cx - hx - 1, cz - hz - 1, cx + hx + 1, cz + hz + 1, solids)) {
      hx *= 0.9;
      hz *= 0.9;
    }
    if (hx <= 4) return;
    const y = 0.01, ly = 0.02, w = 0.12;
    mesh.groundRect(cx - hx - 1, cz - hz - 1, cx + hx + 1, cz + hz + 1, y, COLORS.field);
    mesh.groundRect(cx - hx, cz - hz, cx + hx, cz - hz + w, ly, COLORS.line);
    mesh.groundRect(cx - hx, cz + hz - w, cx + hx, cz + hz, ly, COLORS.line);
    mesh.groundRect(cx - hx, cz - hz, cx - hx + w, cz + hz, ly, COLORS.line);
    mesh.groundRect(cx + hx - w, cz - hz, cx + hx, cz + hz, ly, COLORS.line);
    mesh.groundRect(cx - w / 2, cz - hz, cx + w / 2, cz + hz, ly, COLORS.line);
    mesh.groundRing(cx, cz, hz * 0.3 - w, hz * 0.3, 16, ly, COLORS.line);
    const box = hz * 0.45, deep = hx * 0.16;
    [-1, 1].forEach(side => {
      const x = cx + side * hx, inner = x - side * deep;
      mesh.groundRect(Math.min(x, inner), cz - box, Math.max(x, inner), cz - box + w, ly,
          COLORS.line);
      mesh.groundRect(Math.min(x, inner), cz + box - w, Math.max(x, inner), cz + box, ly,
          COLORS.line);
      mesh.groundRect(inner - w / 2, cz - box, inner + w / 2, cz + box, ly, COLORS.line);
    });
  }

  // The yard into `mesh`, pausing (a yield) between pieces of a few dozen triangles each, so
  // its build is spread over short tasks: see buildYard.
  //
  // Front to back as far as a fixed order can: the solid blocks first, then the markings on
  // the ground, the grass under everything last, so the depth test spares most pixels a second
  // shading.
  function* yardPieces(mesh, boxes) {
    for (const b of boxes) {
      yield;
      const kind = b.style.kind;
      if (kind === 'tree') addTree(mesh, b);
      else if (kind === 'fence') addFence(mesh, b);
      else if (kind === 'building') yield* addBuilding(mesh, b, b.style);
      else {
        mesh.block(b.cx, b.cy, b.cz, b.sx, b.sy, b.sz, COLORS.neutral);
        mesh.block(b.cx, b.cy + b.sy / 2 + 0.06, b.cz, b.sx + 0.1, 0.12, b.sz + 0.1,
            COLORS.neutralRoof);
      }
    }
    yield;

    // Paths from a small plaza at the start point to each building's door.
    mesh.groundRing(0, 0, 0, 2.6, 16, 0.02, COLORS.plaza);
    mesh.groundRing(0, 0, 2.6, 2.9, 16, 0.02, COLORS.plazaEdge);
    boxes.forEach(b => {
      const kind = b.style.kind;
      if (kind === 'tree' || kind === 'fence') return;
      const front = frontFace(b);
      mesh.groundStrip(0, 0, front.x + front.nx * 0.5, front.z + front.nz * 0.5,
          Math.min(2.2, kind === 'building' ? b.style.doorWidth + 1 : 2), 0.015, COLORS.path);
    });

    yield;
    const solids = boxes.filter(b => b.style.kind !== 'fence');
    addField(mesh, solids);
    yield;

    // Darker tufts scattered over the grass, always in the same places.
    for (let i = 0; i < 10; i++) {
      const x = (fract(Math.sin(i * 91.7) * 4375.5) - 0.5) * 56;
      const z = (fract(Math.sin(i * 37.3 + 5) * 5731.1) - 0.5) * 56;
      mesh.groundRing(x, z, 0, 1.5 + 2 * fract(i * 0.618), 5, 0.004, COLORS.grassDark);
    }

    const size = GROUND_HALF_SIZE;
    mesh.groundRect(-size, -size, size, size, 0, COLORS.grass);
  }

  // Unit cube (centred, size 1, white) for the sky.
  function buildCube() {
    const mesh = new Mesh();
    mesh.block(0, 0, 0, 1, 1, 1, [1, 1, 1], {bottom: true});
    return mesh.vertices();
  }

  // ---- The student -------------------------------------------------------------------------
  // Each part: colour, pivot (where it turns), swing (which limb it follows: 'legL', 'legR',
  // 'armL', 'armR' or none), offset of its centre from the pivot, size.

  const SKIN = [0.86, 0.66, 0.48], SHIRT = [0.96, 0.96, 0.95], TROUSERS = [0.17, 0.22, 0.40];
  const HAIR = [0.14, 0.10, 0.08], SHOES = [0.12, 0.12, 0.13], BAG = [0.92, 0.40, 0.18];
  const FIGURE = [
    {color: TROUSERS, pivot: [-0.11, 0.84, 0], swing: 'legL', offset: [0, -0.38, 0],
      size: [0.18, 0.76, 0.2]},
    {color: TROUSERS, pivot: [0.11, 0.84, 0], swing: 'legR', offset: [0, -0.38, 0],
      size: [0.18, 0.76, 0.2]},
    {color: SHOES, pivot: [-0.11, 0.84, 0], swing: 'legL', offset: [0, -0.79, 0.04],
      size: [0.19, 0.1, 0.28]},
    {color: SHOES, pivot: [0.11, 0.84, 0], swing: 'legR', offset: [0, -0.79, 0.04],
      size: [0.19, 0.1, 0.28]},
    {color: SHIRT, pivot: [0, 1.14, 0], offset: [0, 0, 0], size: [0.46, 0.62, 0.26]},
    {color: TROUSERS, pivot: [0, 0.88, 0], offset: [0, 0, 0], size: [0.47, 0.1, 0.27]},
    {color: SKIN, pivot: [0, 1.62, 0], offset: [0, 0, 0], size: [0.3, 0.3, 0.3]},
    {color: HAIR, pivot: [0, 1.77, -0.01], offset: [0, 0, 0], size: [0.33, 0.09, 0.33]},
    {color: HAIR, pivot: [0, 1.66, -0.14], offset: [0, 0, 0], size: [0.33, 0.24, 0.06]},
    {color: HAIR, pivot: [-0.06, 1.64, 0.152], offset: [0, 0, 0], size: [0.06, 0.07, 0.01]},
    {color: HAIR, pivot: [0.06, 1.64, 0.152], offset: [0, 0, 0], size: [0.06, 0.07, 0.01]},
    {color: SKIN, pivot: [-0.3, 1.4, 0], swing: 'armL', offset: [0, -0.28, 0],
      size: [0.12, 0.58, 0.13]},
    {color: SKIN, pivot: [0.3, 1.4, 0], swing: 'armR', offset: [0, -0.28, 0],
      size: [0.12, 0.58, 0.13]},
    {color: SHIRT, pivot: [-0.3, 1.4, 0], swing: 'armL', offset: [0, -0.08, 0],
      size: [0.15, 0.22, 0.16]},
    {color: SHIRT, pivot: [0.3, 1.4, 0], swing: 'armR', offset: [0, -0.08, 0],
      size: [0.15, 0.22, 0.16]},
    {color: BAG, pivot: [0, 1.16, -0.2], offset: [0, 0, 0], size: [0.36, 0.44, 0.14]},
  ];
  const SHADOW_SLOT = PART_SLOTS - 1;

  // The student's parts as unit cubes in their colours and the shadow's disc, each vertex with
  // the slot of the matrix that places it: one buffer, one draw call for the whole figure.
  function buildFigure() {
    const mesh = new Mesh();
    const slots = [];
    FIGURE.forEach((part, i) => {
      const from = mesh.length;
      mesh.block(0, 0, 0, 1, 1, 1, part.color, {bottom: true});
      for (let k = from; k < mesh.length; k += FLOATS_PER_VERTEX) slots.push(i + 1);
    });
    const bodyVertices = slots.length;
    const from = mesh.length;
    mesh.groundRing(0, 0, 0, 1, 14, 0, [0, 0, 0]);
    for (let k = from; k < mesh.length; k += FLOATS_PER_VERTEX) slots.push(SHADOW_SLOT);
    return {data: mesh.vertices(), slots: new Float32Array(slots), bodyVertices};
  }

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

  // ---- GL setup ----------------------------------------------------------------------------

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
    worldStale = true;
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
    if (worldStale) {
      // A scene's first frame carries its build already: the yard is made in a task of its own.
      if (inFrame && hasWorld) {
        buildYardSoon();
        return false;
      }
      let data = null;
      if (hasWorld) {
        data = buildYard(deadline === undefined ? performance.now() + YARD_SLICE_MS : deadline);
        if (!data) return false;
      }
      release(worldMesh);
      worldMesh = data ? upload(data) : null;
      if (worldMesh) warmUp(worldMesh);
      worldStale = false;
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
    if (!yardJob || yardJob.boxes !== boxes) {
      const mesh = new Mesh();
      yardJob = {boxes, mesh, pieces: yardPieces(mesh, boxes), data: null};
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
    return rehearsal === true && !worldStale && !!cubeMesh && !!solid && !!solid.uniforms &&
        !!sky && !!sky.uniforms;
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
      if (!gl || contextLost || gpuFailed || !worldStale || !hasWorld) return;
      prepareStep(false, performance.now() + YARD_SLICE_MS);
      if (worldStale) buildYardSoon();
    }, undefined), 0);
  }

  // ---- Input: dragging on the canvas orbits the camera ---------------------------------------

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
    pitch = clamp(pitch + dy * perPixel, PITCH_MIN, PITCH_MAX);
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

  // ---- Camera ------------------------------------------------------------------------------

  // The fraction (0..1) of the way from (ox,oy,oz) by (dx,dy,dz) at which it first enters a
  // building or fence. Trees are left out here: the camera glides clear of their crowns instead.
  function firstHit(ox, oy, oz, dx, dy, dz) {
    rayOrigin[0] = ox; rayOrigin[1] = oy; rayOrigin[2] = oz;
    rayDirection[0] = dx; rayDirection[1] = dy; rayDirection[2] = dz;
    let nearest = 1;
    for (const b of boxes) {
      if (b.style.kind === 'tree') continue;
      let t0 = 0, t1 = nearest, hit = true;
      for (let axis = 0; axis < 3 && hit; axis++) {
        const o = rayOrigin[axis], d = rayDirection[axis], lo = b.lo[axis], hi = b.hi[axis];
        if (Math.abs(d) < 1e-9) {
          if (o < lo || o > hi) hit = false;
          continue;
        }
        const a = (lo - o) / d, c = (hi - o) / d;
        t0 = Math.max(t0, Math.min(a, c));
        t1 = Math.min(t1, Math.max(a, c));
        if (t0 > t1) hit = false;
      }
      if (hit && t0 > 0) nearest = t0;
    }
    return nearest;
  }

  // A tree's crown as addTree draws it: two squashed balls, {x, y, z, r, squash} each.
  function treeCrowns(b) {
    const base = b.cy - b.sy / 2;
    const r = Math.min(Math.max(b.sx, b.sz) * 1.25, b.sy * 0.36);
    const y = base + b.sy * 0.64;
    return [{x: b.cx, y, z: b.cz, r, squash: 0.85},
      {x: b.cx + r * 0.15, y: y + r * 0.65, z: b.cz - r * 0.1, r: r * 0.68, squash: 0.9}];
  }

  // The fraction (0..1) of the way from (ox,oy,oz) by (dx,dy,dz) at which it first comes
  // within `margin` metres of a tree's crown. Starting inside that reach counts only when the
  // way leads further in.
  function firstCrown(ox, oy, oz, dx, dy, dz, margin) {
    let nearest = 1;
    for (const b of boxes) {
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
  const MIN_DISTANCE = 0.8;
  const RISE_STEP = 5;  // degrees tried at a time
  let crownRise = 0;  // degrees the camera has risen over a crown behind the student

  // The least rise over pitch (in RISE_STEP steps, up to PITCH_MAX) at which the way from the
  // head back to the camera passes clear of every crown; 0 when none does (it draws in then).
  function riseOverCrowns(yaw, distance) {
    for (let rise = 0; pitch + rise <= PITCH_MAX; rise += RISE_STEP) {
      const tilt = radians(pitch + rise);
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
    crownRise += (rise - crownRise) * (dt > 0 ? 1 - Math.exp(-4 * dt) : 1);
    const tilt = radians(Math.min(PITCH_MAX, pitch + crownRise));
    const bx = -Math.sin(yaw) * Math.cos(tilt), by = Math.sin(tilt), bz = -Math.cos(yaw) *
        Math.cos(tilt);
    const wx = bx * fullDistance, wy = by * fullDistance, wz = bz * fullDistance;
    // Walls: pulled in at once when one comes between camera and player. Crowns: eased in
    // from the wider reach, never past the near one.
    const free = firstHit(follow.x, follow.y, follow.z, wx, wy, wz);
    const wallLimit = Math.max(MIN_DISTANCE, free * fullDistance - 0.25);
    const hardLimit = Math.max(MIN_DISTANCE, Math.min(wallLimit,
        firstCrown(follow.x, follow.y, follow.z, wx, wy, wz, CROWN_KEEP) * fullDistance));
    const wanted = Math.max(MIN_DISTANCE, Math.min(hardLimit,
        firstCrown(follow.x, follow.y, follow.z, wx, wy, wz, CROWN_EASE) * fullDistance));
    const rate = wanted < follow.distance ? 8 : 3;
    follow.distance += (wanted - follow.distance) * (1 - Math.exp(-rate * dt));
    follow.distance = Math.min(follow.distance, hardLimit);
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
  const lensShift = {x: 0, y: 0};  // CSS pixels, right and down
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
    let tx = 0, ty = 0;
    if (viewFrame && view.width > 0 && view.height > 0) {
      mat4.multiply(temp, projectionMatrix, viewMatrix);
      if (studentBox(unshifted, temp, px, py, pz).seen) {
        tx = viewFrame.x + viewFrame.width / 2 - (unshifted.x + unshifted.width / 2);
        ty = viewFrame.y + viewFrame.height / 2 - (unshifted.y + unshifted.height / 2);
      }
    }
    const s = lastTime && dt > 0 ? 1 - Math.exp(-FRAME_RATE * dt) : 1;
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

  // ---- Drawing -----------------------------------------------------------------------------

  // The Frame block's floats, as FRAME_BLOCK lays them out.
  const frameFloats = new Float32Array(FRAME_FLOATS);
  function writeFrameUniforms() {
    const f = frameFloats;
    f.set(viewProjection, 0);
    f.set(eye, 16);
    f[19] = light.night;
    f.set(light.direction, 20);
    f.set(light.sun, 24);
    f.set(light.horizon, 28);
    f.set(light.sky, 32);
    f.set(light.ground, 36);
    f.set(light.top, 40);
    gl.bufferSubData(gl.UNIFORM_BUFFER, 0, f);
  }

  // What of each part's matrix never changes: its offset from the pivot and its size.
  const partShapes = FIGURE.map(part => mat4.multiply(new Float32Array(16),
      mat4.translation(temp, part.offset[0], part.offset[1], part.offset[2]),
      mat4.scaling(temp2, part.size[0], part.size[1], part.size[2])));

  // The student's parts and shadow into their slots of `parts`, walking as fast as `speed`.
  function poseStudent(px, py, pz, yawDegrees, speed, dt) {
    const target = clamp(speed * 15, 0, 50);
    walk.amplitude += (target - walk.amplitude) * (1 - Math.exp(-8 * dt));
    const stride = 4 * STRIDE_LEG * Math.sin(radians(Math.max(walk.amplitude, 12)));
    walk.phase = (walk.phase + dt * 2 * Math.PI * speed / stride) % (2 * Math.PI);
    const swing = radians(walk.amplitude) * Math.sin(walk.phase);
    const bob = 0.05 * (walk.amplitude / 50) * Math.abs(Math.cos(walk.phase));
    const lean = radians(clamp(speed / 5.3, 0, 1) * 9);
    angles.legL = -swing;
    angles.legR = swing;
    angles.armL = swing * 0.9;
    angles.armR = -swing * 0.9;

    mat4.multiply(root, mat4.translation(temp, px, py + bob, pz),
        mat4.rotationY(temp2, radians(yawDegrees)));
    mat4.rotateX(root, root, lean);  // lean into the run

    for (let i = 0; i < FIGURE.length; i++) {
      const part = FIGURE[i];
      mat4.translate(model, root, part.pivot[0], part.pivot[1], part.pivot[2]);
      if (part.swing) mat4.rotateX(model, model, angles[part.swing]);
      parts.set(mat4.multiply(model, model, partShapes[i]), (i + 1) * 16);
    }
    // A soft shadow under the feet.
    parts.set(mat4.multiply(model, mat4.translation(temp, px, py + 0.03, pz),
        mat4.scaling(temp2, 0.42, 1, 0.42)), SHADOW_SLOT * 16);
  }

  // What this frame would show, into `wanted`.
  function describeFrame() {
    const g = wanted.geometry;
    g.set(viewProjection, 0);
    g.set(eye, 16);
    g.set(parts, 19);
    const l = wanted.light;
    l.set(light.top, 0);
    l.set(light.horizon, 3);
    l.set(light.sun, 6);
    l.set(light.sky, 9);
    l.set(light.ground, 12);
    l.set(light.direction, 15);
    l[18] = light.night;
  }

  // Whether `wanted` differs from what was last drawn by more than a screen could show: places
  // by a hundredth of a millimetre a metre, colours by half an 8-bit step.
  function looksDifferent(width, height) {
    if (!drawn.valid || drawn.width !== width || drawn.height !== height) return true;
    const g = wanted.geometry, old = drawn.geometry;
    for (let i = 0; i < g.length; i++) {
      if (Math.abs(g[i] - old[i]) > 1e-5 * (1 + Math.abs(old[i]))) return true;
    }
    const l = wanted.light, oldLight = drawn.light;
    for (let i = 0; i < l.length; i++) {
      if (Math.abs(l[i] - oldLight[i]) > 1 / 512) return true;
    }
    return false;
  }

  // The context's state that no frame changes, set once; and what a frame does change,
  // remembered, so a call that would set it to what it already is is never made. Between
  // frames the depth test is LESS, depth writes are on and blending is off.
  const glState = {ready: false, viewWidth: -1, viewHeight: -1,
    clear: new Float32Array(3)};

  function readyGlState() {
    if (glState.ready) return;
    gl.enable(gl.DEPTH_TEST);
    gl.depthFunc(gl.LESS);
    gl.disable(gl.CULL_FACE);
    gl.disable(gl.BLEND);
    gl.depthMask(true);
    gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
    gl.vertexAttrib1f(3, 0);  // the yard's vertices have no slot array: slot 0
    gl.useProgram(solid.program);
    gl.uniform3f(solid.uniforms.uGlowColor, WINDOW_GLOW[0], WINDOW_GLOW[1], WINDOW_GLOW[2]);
    gl.bindBufferBase(gl.UNIFORM_BUFFER, 0, gl.createBuffer());  // also bound as UNIFORM_BUFFER
    gl.bufferData(gl.UNIFORM_BUFFER, FRAME_FLOATS * 4, gl.DYNAMIC_DRAW);
    glState.viewWidth = glState.viewHeight = -1;
    glState.clear.fill(-1);
    glState.ready = true;
  }

  // The frame in four draw calls: the student, the yard (what is in front first, so the depth
  // test spares what is behind), the sky where nothing else is, the shadow blended last.
  function drawFrame(width, height, yard) {
    let calls = 0;
    readyGlState();
    if (glState.viewWidth !== width || glState.viewHeight !== height) {
      gl.viewport(0, 0, width, height);
      glState.viewWidth = width;
      glState.viewHeight = height;
    }
    const clear = glState.clear, horizon = light.horizon;
    if (clear[0] !== horizon[0] || clear[1] !== horizon[1] || clear[2] !== horizon[2]) {
      gl.clearColor(horizon[0], horizon[1], horizon[2], 1);
      clear.set(horizon);
    }
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    writeFrameUniforms();

    if (yard) {
      const u = solid.uniforms;
      gl.useProgram(solid.program);
      gl.uniformMatrix4fv(u.uParts, false, parts);
      gl.uniform1f(u.uAlpha, 1);
      gl.bindVertexArray(figureMesh.vao);
      gl.drawArrays(gl.TRIANGLES, 0, figureMesh.bodyVertices);
      gl.bindVertexArray(yard.vao);
      gl.drawArrays(gl.TRIANGLES, 0, yard.count);
      calls += 2;
    }

    gl.useProgram(sky.program);
    gl.depthFunc(gl.LEQUAL);
    gl.depthMask(false);
    gl.bindVertexArray(cubeMesh.vao);
    gl.drawArrays(gl.TRIANGLES, 0, cubeMesh.count);
    calls++;
    gl.depthFunc(gl.LESS);

    if (yard) {
      gl.useProgram(solid.program);
      gl.uniform1f(solid.uniforms.uAlpha, 0.3 * (1 - 0.5 * light.night));
      gl.enable(gl.BLEND);
      gl.bindVertexArray(figureMesh.vao);
      gl.drawArrays(gl.TRIANGLES, figureMesh.bodyVertices,
          figureMesh.count - figureMesh.bodyVertices);
      calls++;
      gl.disable(gl.BLEND);
    }
    gl.depthMask(true);
    return calls;
  }

  // A covered canvas is hidden as well: the page then never composites it, nor waits for what
  // is drawn on it. It is shown again with a frame drawn for what it shows now, drawn while it
  // was still hidden (in the frame before). Only this file sets its visibility, so that is
  // remembered rather than read back every frame.
  let canvasShown = null;  // null: not known for this canvas
  let revealNext = false;  // a frame was drawn on the hidden canvas: show it once it is done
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
  }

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

  // ---- The interface the game calls --------------------------------------------------------

  const student = {x: 0, z: 0};  // where the student was last drawn

  const api = {
    cameraYaw: 0,

    // Takes the canvas and the scene's solid blocks; returns false when WebGL2 is missing.
    // Nothing is built here: that is done in steps, when idle or in the next frames.
    init(targetCanvas, sceneBoxes) {
      if (!acquire(targetCanvas)) return false;
      boxes = cleanBoxes(sceneBoxes);
      boxes.forEach(b => {
        b.style = lookOf(b.look);
        // What the camera keeps out of, a little larger than the block (roofs stand on top).
        b.lo = [b.cx - b.sx / 2 - 0.2, b.cy - b.sy / 2, b.cz - b.sz / 2 - 0.2];
        b.hi = [b.cx + b.sx / 2 + 0.2, b.cy + b.sy / 2 + 0.4, b.cz + b.sz / 2 + 0.2];
        b.crowns = b.style.kind === 'tree' ? treeCrowns(b) : null;
      });
      hasWorld = boxes.length > 0;
      worldStale = true;
      drawn.valid = false;
      revealNext = false;
      api.cameraYaw = 0;
      pitch = Math.atan2(CAMERA_HEIGHT - HEAD_HEIGHT, CAMERA_BACK) * 180 / Math.PI;
      follow.ready = false;
      lensShift.x = lensShift.y = 0;
      crownRise = 0;
      walk.phase = walk.amplitude = 0;
      lastTime = 0;
      prepareWhenIdle();
      // Started at once, between the scene's first frames (idle time may not come while they
      // run), so it is there when they end.
      if (hasWorld) buildYardSoon();
      return true;
    },

    // Draws one frame of the world for the player's state, if it can be seen and would look
    // any different from the last one drawn.
    frame(state) {
      const s = state || {};
      counts.frames++;
      counts.time01 = finiteOr(s.time01, 0);
      const now = performance.now();
      const dt = lastTime ? clamp((now - lastTime) / 1000, 0, 0.1) : 0;
      lastTime = now;
      if (!gl || !canvas || contextLost) return;
      if (covered) {
        counts.skippedCovered++;
        renderScale.lastDraw = 0;
        revealNext = false;
        dropRevealFence();
        showCanvas(false);
        prepareWhenIdle();
        return;
      }
      if (revealNext && drawn.valid) {
        // Shown as it was drawn: a new frame now would have the page wait for it.
        if (!drawnFrameDone()) {
          renderScale.lastDraw = 0;
          return;
        }
        revealNext = false;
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
      student.x = px;
      student.z = pz;
      const aspect = width / height;
      if (hasWorld) {
        updateCamera(px, py, pz, dt, aspect);
        poseStudent(px, py, pz, finiteOr(s.yaw, 0), Math.max(0, finiteOr(s.speed, 0)), dt);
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
      counts.drawCalls = drawFrame(width, height, hasWorld ? worldMesh : null);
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
        revealNext = true;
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

    // Where the student was last drawn, {x, z} in metres (for the demo page and tests).
    studentPosition() { return {x: student.x, z: student.z}; },

    // Triangles in the yard as it is drawn now; 0 while it is still being built (for the demo
    // page and tests).
    triangleCount() { return worldMesh && !worldStale ? worldMesh.count / 3 : 0; },

    // The part of the screen the page leaves free, {x, y, width, height} in CSS pixels (null:
    // all of it); the student is framed in its middle.
    setViewFrame(rect) {
      const ok = rect && [rect.x, rect.y, rect.width, rect.height].every(
          v => typeof v === 'number' && isFinite(v)) && rect.width > 0 && rect.height > 0;
      viewFrame = ok ? {x: rect.x, y: rect.y, width: rect.width, height: rect.height} : null;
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

  // The page's canvas gets its context as this script runs, in a task of its own: made in the
  // game's frame that first shows the world, the context's creation and its first questions to
  // the GPU would lengthen that frame into a long task.
  const pageCanvas = document.getElementById('world');
  if (pageCanvas) guarded(acquire, false)(pageCanvas);

  window.LarivexWorld = api;
  window.dispatchEvent(new Event('larivex-world'));
})();
