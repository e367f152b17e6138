// The places' names over their doors: what setSigns keeps, where a spot falls on the screen,
// when a building hides it, and how each name's element follows it.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const { loadWorld } = require('./load_world');

const close = (actual, expected, tolerance, what) => assert.ok(
    Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected}`);

describe('the signs setSigns is given', () => {
  const ok = { text: 'Kantin Sekolah 🍱', x: -9.4, y: 3, z: 4 };
  const cases = [
    { name: 'none at all', list: undefined, kept: [], errors: [] },
    { name: 'not an array', list: { 0: ok }, kept: [], errors: [/expects an array/] },
    { name: 'a whole sign', list: [ok], kept: [ok], errors: [] },
    { name: 'spaces and line breaks, made one line', list: [{ ...ok, text: '  UKS\n 🩺 ' }],
      kept: [{ ...ok, text: 'UKS 🩺' }], errors: [] },
    { name: 'an empty text, left out quietly', list: [{ ...ok, text: ' ' }, ok], kept: [ok],
      errors: [] },
    { name: 'a spot not finite, or no text, skipped by its number',
      list: [{ ...ok, x: NaN }, { ...ok, y: Infinity }, { ...ok, z: '4' }, { x: 1, y: 2, z: 3 },
        null, ok],
      kept: [ok], errors: [/sign 0 /, /sign 1 /, /sign 2 /, /sign 3 /, /sign 4 /] },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const { inside, errors } = loadWorld();
      assert.deepEqual(inside('cleanSigns')(c.list), c.kept);
      assert.equal(errors.length, c.errors.length, errors.join('\n'));
      c.errors.forEach((pattern, i) => assert.match(errors[i], pattern));
    });
  }
});

// A phone upright (390 x 844), the eye 6 m south of the school's door at head height, looking
// north at it: the door's middle, 1.6 m up at z 0, is the screen's middle.
function lookingNorth(inside) {
  inside(`(() => {
    view.width = 390; view.height = 844;
    eye[0] = 0; eye[1] = 1.6; eye[2] = -6;
    mat4.lookAt(viewMatrix, 0, 1.6, -6, 0, 1.6, 0);
    mat4.perspective(projectionMatrix, fieldOfView(390 / 844), 390 / 844, NEAR, FAR);
    mat4.multiply(viewProjection, projectionMatrix, viewMatrix);
  })()`);
}

describe('where a sign falls on the screen', () => {
  const { inside } = loadWorld();
  lookingNorth(inside);
  const spot = (x, y, z) => inside('(x, y, z) => ({...signSpot({}, viewProjection, x, y, z, ' +
      '390, 844)})')(x, y, z);
  const halfTall = Math.tan(inside('fieldOfView')(390 / 844) / 2);
  const cases = [
    { name: 'straight ahead: the middle', at: [0, 1.6, 0], seen: true, x: 195, y: 422 },
    { name: 'to the right (+x) at the top edge', at: [6 * halfTall * 390 / 844 / 2, 1.6 + 6 *
        halfTall, 0], seen: true, x: 195 + 97.5, y: 0 },
    { name: 'twice as far, as high: nearer the middle', at: [0, 1.6 + 6 * halfTall, 6],
      seen: true, x: 195, y: 211 },
    { name: 'just over the top edge', at: [0, 1.6 + 6 * halfTall + 0.05, 0], seen: false },
    { name: 'past the left edge', at: [-3, 1.6, 0], seen: false },
    { name: 'behind the eye', at: [0, 1.6, -10], seen: false },
    { name: 'level with the eye, beside it', at: [1, 1.6, -6], seen: false },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const got = spot(...c.at);
      assert.equal(got.seen, c.seen);
      if (c.seen) {
        close(got.x, c.x, 1e-3, 'x');
        close(got.y, c.y, 1e-3, 'y');
      }
    });
  }
});

describe('a sign behind a building', () => {
  // The school from z 2 to 6 across x -5..5, 4 m tall; a fence low to the east.
  const { inside } = loadWorld();
  inside('(boxes) => { state = freshState(boxes); }')([
    { look: 'school', cx: 0, cy: 2, cz: 4, sx: 10, sy: 4, sz: 4 },
    { look: 'fence', cx: 8, cy: 0.5, cz: 0, sx: 0.2, sy: 1, sz: 10 },
    { look: 'tree', cx: -2, cy: 2, cz: -3, sx: 1, sy: 4, sz: 1 },
  ]);
  lookingNorth(inside);
  const cases = [
    { name: 'over the door, in front of its wall', sign: { x: 0, y: 3, z: 1.4 }, hidden: false },
    { name: 'on the far side of it', sign: { x: 0, y: 3, z: 6.6 }, hidden: true },
    { name: 'high over its roof, far behind', sign: { x: 0, y: 20, z: 30 }, hidden: false },
    { name: 'past its side', sign: { x: 12, y: 3, z: 8 }, hidden: false },
    { name: 'beyond the low fence, seen over it', sign: { x: 10, y: 3, z: 0 }, hidden: false },
    { name: 'behind a tree: its leaves hide no name', sign: { x: -2, y: 3, z: 0 },
      hidden: false },
  ];
  for (const c of cases) {
    it(c.name, () => assert.equal(inside('signBlocked')(c.sign), c.hidden));
  }
});

describe('each sign\'s element', () => {
  // Elements as the page would hold them, counting what is written to them; each name 100 x 20.
  function placing(inside, signs, boxes) {
    const writes = [];
    const elements = signs.map((sign, i) => {
      const style = { visibility: 'hidden' };
      let transform = '';
      Object.defineProperty(style, 'transform', {
        get: () => transform, set: (v) => { transform = v; writes.push([i, v]); } });
      return { style };
    });
    inside('(signs, els, boxes) => { state.signs = signs; signElements.push(...els); ' +
        'els.forEach(el => { sizes.set(el, {width: 100, height: 20}); ' +
        'signPlaced.push({x: NaN, y: NaN, hidden: true}); }); uiBoxList = boxes; }')(
        signs, elements, boxes);
    return { elements, writes };
  }

  it('follows its spot, hidden while it cannot be seen, written only when it moved', () => {
    const { inside } = loadWorld();
    inside('(boxes) => { state = freshState(boxes); }')([
      { look: 'school', cx: 0, cy: 2, cz: 4, sx: 10, sy: 4, sz: 4 }]);
    lookingNorth(inside);
    const { elements, writes } = placing(inside, [
      { x: 0, y: 1.6, z: 0, text: 'Gedung Sekolah' },
      { x: 0, y: 3, z: 6.6, text: 'Di balik sekolah' }], []);
    inside('placeSigns')();
    assert.equal(elements[0].style.visibility, '');
    assert.equal(elements[0].style.transform, 'translate(195px, 422px) translate(-50%, -100%)');
    assert.equal(elements[1].style.visibility, 'hidden', 'behind the school');
    assert.deepEqual(writes.map(([i]) => i), [0]);
    inside('placeSigns')();
    assert.equal(writes.length, 1, 'nothing moved: nothing written');
    // The eye turns away: the door's sign is behind it.
    inside('mat4.lookAt(viewMatrix, 0, 1.6, -6, 0, 1.6, -12); ' +
        'mat4.multiply(viewProjection, projectionMatrix, viewMatrix)');
    inside('placeSigns')();
    assert.equal(elements[0].style.visibility, 'hidden');
    assert.equal(writes.length, 1);
  });

  // The name over the middle of the screen, 100 x 20 over (195, 422): from x 145 to 245, from
  // y 402 to 422. A box of the game's that it would cross sends it aside, by a quarter then
  // half its width, then down by its height (aside again if need be), or away.
  const cases = [
    { name: 'no box', boxes: [], x: 195 },
    { name: 'a box above it, touching', boxes: [{ x0: 0, y0: 300, x1: 390, y1: 402 }], x: 195 },
    { name: 'a box over its right end', boxes: [{ x0: 240, y0: 380, x1: 390, y1: 430 }], x: 170 },
    { name: 'a box over its left end', boxes: [{ x0: 0, y0: 380, x1: 150, y1: 430 }], x: 220 },
    { name: 'a box over its right half', boxes: [{ x0: 196, y0: 380, x1: 390, y1: 430 }],
      x: 145 },
    { name: 'boxes either side, reaching far below its foot', boxes: [
      { x0: 0, y0: 380, x1: 150, y1: 470 }, { x0: 240, y0: 380, x1: 390, y1: 470 }] },
    { name: 'boxes either side, just below its foot', boxes: [
      { x0: 0, y0: 380, x1: 150, y1: 430 }, { x0: 240, y0: 380, x1: 390, y1: 430 }], x: 195,
      y: 462 },
    { name: 'a box over its middle', boxes: [{ x0: 190, y0: 410, x1: 200, y1: 415 }], x: 195,
      y: 442 },
    { name: 'a box across the screen over its top', boxes: [{ x0: 0, y0: 380, x1: 390, y1: 422 }],
      x: 195, y: 442 },
    { name: 'a box across, then one over the right below', boxes: [
      { x0: 0, y0: 380, x1: 390, y1: 422 }, { x0: 240, y0: 430, x1: 390, y1: 450 }], x: 170,
      y: 442 },
    { name: 'a box across it, twice its height and more', boxes: [
      { x0: 0, y0: 395, x1: 390, y1: 445 }] },
  ];
  for (const c of cases) {
    it(`with ${c.name}: ${c.x === undefined ? 'hidden' : `at ${c.x}`}`, () => {
      const { inside } = loadWorld();
      lookingNorth(inside);
      const { elements } = placing(inside, [{ x: 0, y: 1.6, z: 0, text: 'Kantin' }], c.boxes);
      inside('placeSigns')();
      if (c.x === undefined) {
        assert.equal(elements[0].style.visibility, 'hidden');
      } else {
        assert.equal(elements[0].style.visibility, '');
        assert.equal(elements[0].style.transform,
                     `translate(${c.x}px, ${c.y || 422}px) translate(-50%, -100%)`);
      }
    });
  }

  it('keeps whole on the screen: near its edge it slides in, past it it is hidden', () => {
    const { inside } = loadWorld();
    lookingNorth(inside);
    const spotAt = (screenX) => {
      // The point at head height 6 m ahead that falls screenX pixels from the left.
      const halfWide = Math.tan(inside('fieldOfView')(390 / 844) / 2) * 390 / 844;
      return (screenX / 195 - 1) * 6 * halfWide;
    };
    const { elements } = placing(inside, [
      { x: spotAt(30), y: 1.6, z: 0, text: 'A' }, { x: spotAt(-10), y: 1.6, z: 0, text: 'B' }],
    []);
    inside('placeSigns')();
    assert.equal(elements[0].style.transform, 'translate(55px, 422px) translate(-50%, -100%)');
    assert.equal(elements[1].style.visibility, 'hidden');
  });
});
