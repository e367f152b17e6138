// How the yard is laid out and written: the wall a building turns to the yard, the four walls
// of a block, the looks, and the flat faces the mesh writer makes.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, it } = require('node:test');
const { loadWorld, ROOT } = require('./load_world');

const FLOATS_PER_VERTEX = 10;  // position 3, normal 3, colour 3, glow 1

// Each vertex of a written mesh as {p, n, color, glow}.
function vertices(data) {
  const out = [];
  for (let i = 0; i < data.length; i += FLOATS_PER_VERTEX) {
    out.push({ p: [data[i], data[i + 1], data[i + 2]], n: [data[i + 3], data[i + 4], data[i + 5]],
      color: [data[i + 6], data[i + 7], data[i + 8]], glow: data[i + 9] });
  }
  return out;
}

function triangles(data) {
  const v = vertices(data);
  const out = [];
  for (let i = 0; i < v.length; i += 3) out.push([v[i], v[i + 1], v[i + 2]]);
  return out;
}

const sub = (a, b) => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];

describe('the wall a building turns to the yard', () => {
  const { inside } = loadWorld();
  const frontFace = inside('frontFace');
  // The yard's centre is the origin; each block's size weighs how far it stands off each way.
  const cases = [
    { name: 'east of the centre: faces west',
      box: { cx: 14, cz: 4, sx: 8, sz: 6 },
      front: { nx: -1, nz: 0, x: 10, z: 4, tx: 0, tz: 1, length: 6 } },
    { name: 'west of the centre: faces east',
      box: { cx: -14, cz: 4, sx: 8, sz: 6 },
      front: { nx: 1, nz: 0, x: -10, z: 4, tx: 0, tz: 1, length: 6 } },
    { name: 'north of the centre: faces south',
      box: { cx: 0, cz: 16, sx: 18, sz: 8 },
      front: { nx: 0, nz: -1, x: 0, z: 12, tx: 1, tz: 0, length: 18 } },
    { name: 'south of the centre: faces north',
      box: { cx: 0, cz: -20, sx: 10, sz: 4 },
      front: { nx: 0, nz: 1, x: 0, z: -18, tx: 1, tz: 0, length: 10 } },
    { name: 'as far off both ways, measured in its sizes: the x wall',
      box: { cx: -14, cz: -12, sx: 7, sz: 6 },
      front: { nx: 1, nz: 0, x: -10.5, z: -12, tx: 0, tz: 1, length: 6 } },
    { name: 'long along x, nearer the centre in its own sizes along x: the z wall',
      box: { cx: 10, cz: 10, sx: 40, sz: 4 },
      front: { nx: 0, nz: -1, x: 10, z: 8, tx: 1, tz: 0, length: 40 } },
    { name: 'of no size: judged as one metre each way',
      box: { cx: 6, cz: 1, sx: 0, sz: 0 },
      front: { nx: -1, nz: 0, x: 6, z: 1, tx: 0, tz: 1, length: 0 } },
  ];
  for (const c of cases) {
    it(c.name, () => assert.deepEqual({ ...frontFace(c.box) }, c.front));
  }
});

describe('the four walls of a block', () => {
  const { inside } = loadWorld();
  const walls = inside('walls');
  const frontFace = inside('frontFace');
  const boxes = [
    { cx: 0, cz: 16, sx: 18, sz: 8 },
    { cx: -3, cz: 2, sx: 1, sz: 5 },
    { cx: 7.5, cz: -9, sx: 6, sz: 6 },
  ];
  for (const b of boxes) {
    it(`stand on the block's sides, each facing out: ${JSON.stringify(b)}`, () => {
      const list = walls(b);
      assert.equal(list.length, 4);
      const facing = new Set(list.map(w => `${w.nx},${w.nz}`));
      assert.deepEqual([...facing].sort(), ['-1,0', '0,-1', '0,1', '1,0']);
      for (const w of list) {
        assert.equal(w.x, b.cx + w.nx * b.sx / 2, `x of the wall facing ${w.nx},${w.nz}`);
        assert.equal(w.z, b.cz + w.nz * b.sz / 2, `z of the wall facing ${w.nx},${w.nz}`);
        assert.equal(w.tx * w.nx + w.tz * w.nz, 0, 'runs along the wall');
        assert.equal(Math.hypot(w.tx, w.tz), 1);
        assert.equal(w.length, w.tx ? b.sx : b.sz, 'as long as the block is along it');
      }
      const front = frontFace(b);
      assert.ok(list.some(w => ['nx', 'nz', 'x', 'z', 'tx', 'tz', 'length'].every(
          k => w[k] === front[k])), 'the front is one of them');
    });
  }
});

describe('the looks', () => {
  const file = JSON.parse(fs.readFileSync(path.join(ROOT, 'web', 'world', 'looks.json'), 'utf8'));

  it('are the data file\'s, as the build puts it into the script', () => {
    const { inside } = loadWorld();
    assert.deepEqual(JSON.parse(JSON.stringify(inside('LOOKS'))), file);
  });

  it('each has a kind the yard draws, a building its colours and its door', () => {
    const colour = c => Array.isArray(c) && c.length === 3 &&
        c.every(v => typeof v === 'number' && v >= 0 && v <= 1);
    for (const [name, look] of Object.entries(file)) {
      assert.ok(['building', 'tree', 'fence'].includes(look.kind), `${name}: kind ${look.kind}`);
      if (look.kind !== 'building') continue;
      for (const part of ['wall', 'trim', 'roof']) {
        assert.ok(colour(look[part]), `${name}: ${part} is not a colour`);
      }
      assert.ok(typeof look.doorWidth === 'number' && look.doorWidth > 0, `${name}: doorWidth`);
      assert.equal(typeof look.pitched, 'boolean', `${name}: pitched`);
    }
  });

  it('a name that is none of them is drawn plain and said once', () => {
    const { inside, errors } = loadWorld();
    const lookOf = inside('lookOf');
    const plain = inside('PLAIN');
    assert.equal(lookOf('school'), inside('LOOKS').school);
    assert.equal(lookOf(''), plain);
    assert.deepEqual(errors, [], 'no look is meant as plain');
    for (const name of ['castle', 'castle', 'toString', '__proto__', 'School']) {
      assert.equal(lookOf(name), plain, name);
    }
    assert.equal(errors.length, 4, errors.join('\n'));
    assert.match(errors[0], /"castle"/);
    assert.match(errors[3], /"School"/);
  });
});

describe('the mesh writer', () => {
  const { inside } = loadWorld();
  const Mesh = inside('Mesh');

  const faces = [
    { name: 'flat, inside below', points: [[0, 0, 0], [1, 0, 0], [0, 0, 1]], in: [0, -1, 0],
      normal: [0, 1, 0] },
    { name: 'flat, inside above', points: [[0, 0, 0], [1, 0, 0], [0, 0, 1]], in: [0, 1, 0],
      normal: [0, -1, 0] },
    { name: 'flat, the other way round', points: [[0, 0, 0], [0, 0, 1], [1, 0, 0]],
      in: [0, -1, 0], normal: [0, 1, 0] },
    { name: 'upright, inside behind', points: [[0, 0, 2], [3, 0, 2], [0, 3, 2]], in: [1, 1, 0],
      normal: [0, 0, 1] },
    { name: 'upright, inside in front', points: [[0, 0, 2], [3, 0, 2], [0, 3, 2]], in: [1, 1, 5],
      normal: [0, 0, -1] },
    { name: 'slanted', points: [[2, 0, 0], [2, 4, 0], [0, 0, 0]], in: [1, 0, -1],
      normal: [0, 0, 1] },
  ];
  for (const f of faces) {
    it(`a triangle faces away from the inside: ${f.name}`, () => {
      const mesh = new Mesh();
      mesh.triangle(f.points[0], f.points[1], f.points[2], [0.1, 0.2, 0.3], undefined, f.in);
      const written = vertices(mesh.vertices());
      assert.equal(written.length, 3);
      written.forEach((v, i) => {
        assert.deepEqual(v.p, f.points[i]);
        assert.deepEqual(v.n.map(x => x + 0), f.normal);  // -0 is 0 here
        assert.deepEqual(v.color, [0.1, 0.2, 0.3].map(Math.fround));
        assert.equal(v.glow, 0);
      });
    });
  }

  for (const bottom of [false, true]) {
    it(`a block has ${bottom ? 'six faces with its bottom' : 'five faces without its bottom'},` +
        ' each facing out, of the side colour but its top', () => {
      const mesh = new Mesh();
      const top = [0.5, 0.5, 0.5], side = [0.25, 0.25, 0.25];
      mesh.block(1, 2, 3, 2, 4, 6, top, { bottom, sideColor: side, glow: 0.5 });
      const list = triangles(mesh.vertices());
      assert.equal(list.length, bottom ? 12 : 10);
      const directions = new Set();
      for (const t of list) {
        const n = t[0].n;
        const centroid = [0, 1, 2].map(k => (t[0].p[k] + t[1].p[k] + t[2].p[k]) / 3);
        assert.ok(dot(n, sub(centroid, [1, 2, 3])) > 0, 'faces out');
        assert.equal(Math.abs(n[0]) + Math.abs(n[1]) + Math.abs(n[2]), 1, 'along an axis');
        for (const v of t) {
          assert.ok(Math.abs(v.p[0] - 1) <= 1 && Math.abs(v.p[1] - 2) <= 2 &&
              Math.abs(v.p[2] - 3) <= 3, 'on the block');
          assert.deepEqual(v.color, n[1] === 1 ? top : side);
          assert.equal(v.glow, 0.5);
        }
        directions.add(n.join(','));
      }
      assert.equal(directions.size, bottom ? 6 : 5);
      assert.equal(directions.has('0,-1,0'), bottom);
    });
  }

  it('grows past its first allocation without losing what it wrote', () => {
    const mesh = new Mesh();
    const first = mesh.data.length / FLOATS_PER_VERTEX;
    for (let i = 0; i < first + 5; i++) mesh.vertex([i, 0, 0], 0, 1, 0, [1, 1, 1], 0);
    const written = vertices(mesh.vertices());
    assert.equal(written.length, first + 5);
    written.forEach((v, i) => assert.equal(v.p[0], i));
  });
});

describe('the yard built from every look', () => {
  const { inside, errors } = loadWorld();
  const Mesh = inside('Mesh');
  const yardPieces = inside('yardPieces');
  const boxes = inside('REHEARSAL_BOXES').map(b => ({ style: inside('lookOf')(b.look), ...b }));

  it('is flat faces of unit normals, and draws a window glowing for each building', () => {
    const mesh = new Mesh();
    let pauses = 0;
    for (const ignored of yardPieces(mesh, boxes)) pauses++;
    assert.ok(pauses > boxes.length, 'it pauses between the blocks at least');
    const list = triangles(mesh.vertices());
    for (const t of list) {
      const n = t[0].n;
      assert.ok(Math.abs(Math.hypot(...n) - 1) < 1e-5, `normal ${n}`);
      for (const v of t) assert.deepEqual(v.n, n, 'one normal a face');
      assert.ok(Math.abs(dot(n, sub(t[1].p, t[0].p))) < 1e-3 &&
          Math.abs(dot(n, sub(t[2].p, t[0].p))) < 1e-3, 'the normal is the face\'s');
    }
    const glass = inside('COLORS').glass.map(Math.fround);
    const windows = list.filter(t => t[0].glow === 1 && t[0].color.every((c, k) => c === glass[k]));
    assert.ok(windows.length > 0, 'lit windows');
    assert.deepEqual(errors, []);
  });

  const count = (list) => {
    const mesh = new Mesh();
    for (const ignored of yardPieces(mesh, list)) { /* built whole */ }
    return mesh.length / FLOATS_PER_VERTEX / 3;
  };
  for (const b of boxes) {
    it(`draws something of a block of look "${b.look}"`, () => {
      assert.ok(count([b]) > count([]) + 10, `${count([b])} triangles against ${count([])}`);
    });
  }
});

describe('the student\'s figure', () => {
  const { inside } = loadWorld();

  it('puts each vertex in its part\'s slot, the shadow\'s disc last', () => {
    const figure = inside('buildFigure()');
    const parts = inside('FIGURE').length;
    const count = figure.data.length / FLOATS_PER_VERTEX;
    assert.equal(figure.slots.length, count);
    assert.equal(figure.bodyVertices, parts * 36, 'a closed box for each part');
    for (let i = 0; i < figure.bodyVertices; i++) {
      assert.equal(figure.slots[i], Math.floor(i / 36) + 1, `vertex ${i}`);
    }
    const shadowSlot = inside('PART_SLOTS') - 1;
    assert.ok(count > figure.bodyVertices);
    for (let i = figure.bodyVertices; i < count; i++) assert.equal(figure.slots[i], shadowSlot);
  });
});
