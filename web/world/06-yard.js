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

// The looks a block may name (its collider's look, set in scenes/main/World.cpp): the
// buildings, each with its colours and details, trees and fences. They are web/world/looks.json,
// whose text the build puts in place of LOOKS_JSON; the game's tests hold the scene's looks to
// that file. A block with no look is a neutral block with a flat roof.
const LOOKS = LOOKS_JSON;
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
  const [low, high] = treeCrowns(b);
  // Up into the crown, however high it is held.
  const trunkHeight = Math.max(b.sy * 0.5, low.y - base);
  const trunk = Math.min(b.sx, b.sz) * 0.32;
  mesh.block(b.cx, base + trunkHeight / 2, b.cz, trunk, trunkHeight, trunk, COLORS.trunk);
  const green = [COLORS.crown[0] * (0.9 + 0.2 * h), COLORS.crown[1] * (0.95 + 0.1 * h),
    COLORS.crown[2]];
  mesh.icosahedron(low.x, low.y, low.z, low.r, low.squash, green, h * 10);
  mesh.icosahedron(high.x, high.y, high.z, high.r, high.squash, scale(green, 1.08), h * 10 + 3);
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
