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
