// What the camera keeps out of: the scene's blocks as the renderer keeps them, the first wall
// on the way back from the student, the tree crowns it keeps clear of, how far it rises over
// them, and how wide it sees.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const { loadWorld } = require('./load_world');

const close = (actual, expected, tolerance, what) => assert.ok(
    Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected}`);

describe('the boxes init is given', () => {
  const ok = { cx: 1, cy: 2, cz: 3, sx: 4, sy: 5, sz: 6 };
  const cases = [
    { name: 'none at all', list: undefined, kept: [], errors: [] },
    { name: 'null', list: null, kept: [], errors: [] },
    { name: 'not an array', list: { 0: ok }, kept: [], errors: [/expects an array/] },
    { name: 'a text', list: 'school', kept: [], errors: [/expects an array/] },
    { name: 'a whole box', list: [{ look: 'tree', ...ok }],
      kept: [{ look: 'tree', ...ok }], errors: [] },
    { name: 'negative sizes, made positive', list: [{ ...ok, sx: -4, sy: -5, sz: -0.5 }],
      kept: [{ look: '', ...ok, sx: 4, sy: 5, sz: 0.5 }], errors: [] },
    { name: 'a look that is no text', list: [{ ...ok, look: 7 }],
      kept: [{ look: '', ...ok }], errors: [] },
    { name: 'other fields, left behind', list: [{ ...ok, look: 'home', colour: 'red' }],
      kept: [{ look: 'home', ...ok }], errors: [] },
    { name: 'a box without a size, skipped by its number',
      list: [ok, { cx: 0, cy: 0, cz: 0, sx: 1, sy: 1 }, ok], kept: [{ look: '', ...ok },
        { look: '', ...ok }], errors: [/box 1 /] },
    { name: 'a centre that is not finite or not a number',
      list: [{ ...ok, cx: NaN }, { ...ok, cy: Infinity }, { ...ok, cz: '3' }, null],
      kept: [], errors: [/box 0 /, /box 1 /, /box 2 /, /box 3 /] },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const { inside, errors } = loadWorld();
      assert.deepEqual(inside('cleanBoxes')(c.list), c.kept);
      assert.equal(errors.length, c.errors.length, errors.join('\n'));
      c.errors.forEach((pattern, i) => assert.match(errors[i], pattern));
    });
  }

  it('are kept with their look, the box the camera keeps out of and a tree\'s crowns', () => {
    const { inside } = loadWorld();
    const [house, tree] = inside('readBoxes')([
      { look: 'home', cx: 2, cy: 1.5, cz: -4, sx: 6, sy: 3, sz: 2 },
      { look: 'tree', cx: -5, cy: 2, cz: 6, sx: 1, sy: 4, sz: 1 },
    ]);
    assert.equal(house.style, inside('LOOKS').home);
    // 0.35 m clear of each side (more than the near plane reaches), 0.4 m over the top for
    // the roof.
    assert.deepEqual(house.lo, [2 - 3 - 0.35, 0, -4 - 1 - 0.35]);
    assert.deepEqual(house.hi, [2 + 3 + 0.35, 3 + 0.4, -4 + 1 + 0.35]);
    assert.deepEqual(house.real, { lo: [-1, 0, -5], hi: [5, 3, -3] });
    assert.equal(house.crowns, null);
    assert.equal(tree.style.kind, 'tree');
    assert.equal(tree.crowns.length, 2);
  });
});

describe('a tree\'s crowns', () => {
  const { inside } = loadWorld();
  const Mesh = inside('Mesh');
  const trunk = inside('COLORS').trunk.map(Math.fround);
  const trees = [
    { cx: -5, cy: 2, cz: 6, sx: 1, sy: 4, sz: 1 },
    { cx: 12, cy: 4, cz: -3, sx: 2, sy: 8, sz: 1.5 },
    { cx: 0, cy: 5, cz: 0, sx: 3, sy: 6, sz: 3 },
  ];
  for (const b of trees) {
    it(`are where the tree's leaves are drawn: ${JSON.stringify(b)}`, () => {
      const crowns = inside('treeCrowns')(b);
      const mesh = new Mesh();
      inside('addTree')(mesh, b);
      const data = mesh.vertices();
      let leaves = 0;
      for (let i = 0; i < data.length; i += 10) {
        if (data[i + 6] === trunk[0] && data[i + 7] === trunk[1] && data[i + 8] === trunk[2]) {
          continue;
        }
        leaves++;
        const [x, y, z] = [data[i], data[i + 1], data[i + 2]];
        // Each leaf vertex lies on the surface of one crown, a ball squashed upright.
        const onOne = crowns.some(c => Math.abs(Math.hypot(x - c.x, (y - c.y) / c.squash,
            z - c.z) - c.r) < 1e-4 * (1 + c.r));
        assert.ok(onOne, `leaf vertex ${x}, ${y}, ${z} on no crown`);
      }
      assert.ok(leaves >= 2 * 60, 'both crowns drawn');
    });
  }
});

// The scene of these cases: a building to the north with a tree before it, a fence to the east.
// The boxes the camera keeps out of: the building's from (-5.35, 0, 8.65) to (5.35, 6.4, 11.35),
// the fence's from (14.65, 0, 5.55) to (25.35, 2.4, 6.45).
const SCENE = [
  { look: 'school', cx: 0, cy: 3, cz: 10, sx: 10, sy: 6, sz: 2 },
  { look: 'tree', cx: 0, cy: 2, cz: 4, sx: 1, sy: 4, sz: 1 },
  { look: 'fence', cx: 20, cy: 1, cz: 6, sx: 10, sy: 2, sz: 0.2 },
];

describe('the first wall on a way', () => {
  const { inside } = loadWorld();
  inside('(boxes) => { state = freshState(boxes); }')(SCENE);
  const firstHit = inside('firstHit');
  const cases = [
    { name: 'straight at the building, past the tree', o: [0, 1.6, 0], d: [0, 0, 20],
      t: 0.4325 },
    { name: 'not far enough to reach it', o: [0, 1.6, 0], d: [0, 0, 8.6], t: 1 },
    { name: 'away from it', o: [0, 1.6, 0], d: [0, 0, -20], t: 1 },
    { name: 'slanting into its face', o: [0, 1.6, 0], d: [6, 0, 20], t: 0.4325 },
    { name: 'slanting past its side', o: [0, 1.6, 0], d: [20, 0, 20], t: 1 },
    { name: 'rising, under the roof\'s margin', o: [0, 1.6, 0], d: [0, 10.5, 20], t: 0.4325 },
    { name: 'rising over the roof\'s margin', o: [0, 1.6, 0], d: [0, 11.5, 20], t: 1 },
    { name: 'along x, level with the building', o: [-10, 1.6, 10], d: [20, 0, 0], t: 0.2325 },
    { name: 'along x, beside the building', o: [-10, 1.6, 0], d: [20, 0, 0], t: 1 },
    { name: 'from inside the building', o: [0, 1.6, 10], d: [0, 0, 20], t: 1 },
    { name: 'into the fence', o: [20, 1, 0], d: [0, 0, 10], t: 0.555 },
    { name: 'over the fence', o: [20, 2.5, 0], d: [0, 0, 10], t: 1 },
    // A head close to the wall, within the reach the camera keeps: a way into the wall is
    // blocked from its start; one away from it or along it is not.
    { name: 'from within its reach, into the wall', o: [0, 1.6, 8.8], d: [0, 0, 5], t: 0 },
    { name: 'from within its reach, away from the wall', o: [0, 1.6, 8.8], d: [0, 0, -5], t: 1 },
    { name: 'from within its reach, along the wall', o: [0, 1.6, 8.8], d: [4, 0, 0], t: 1 },
    { name: 'from within its reach, slanting into the wall', o: [0, 1.6, 8.8], d: [3, 1, 3],
      t: 0 },
  ];
  for (const c of cases) {
    it(c.name, () => close(firstHit(...c.o, ...c.d), c.t, 1e-9, 'fraction'));
  }

  it('the nearer of two walls, whichever the scene lists first', () => {
    const near = { look: 'fence', cx: 0, cy: 1, cz: 5, sx: 4, sy: 2, sz: 0.2 };  // lo z 4.55
    const far = { look: 'home', cx: 0, cy: 2, cz: 9, sx: 6, sy: 4, sz: 2 };  // lo z 7.65
    for (const scene of [[near, far], [far, near]]) {
      const world = loadWorld().inside;
      world('(boxes) => { state = freshState(boxes); }')(scene);
      close(world('firstHit')(0, 1.6, 0, 0, 0, 10), 0.455, 1e-9, scene[0].look + ' first');
    }
  });
});

// The first fraction of the way o + t d, 0 <= t <= 1, within `margin` of a crown, found by
// walking it in small steps: a slow, plain check of the camera's exact one.
function sampledFirstCrown(crowns, o, d, margin) {
  const steps = 20000;
  const within = t => crowns.some(c => Math.hypot(o[0] + t * d[0] - c.x,
      (o[1] + t * d[1] - c.y) / c.squash, o[2] + t * d[2] - c.z) <= c.r + margin);
  for (let i = 0; i <= steps; i++) {
    if (within(i / steps)) return i / steps;
  }
  return 1;
}

describe('the first crown on a way', () => {
  const { inside } = loadWorld();
  inside('(boxes) => { state = freshState(boxes); }')(SCENE);
  const firstCrown = inside('firstCrown');
  const crowns = inside('state.boxes[1].crowns');
  // Crown centre 3.2625 m up at z 4 (its underside 2.2 m up, clear of a student), 1.25 m wide.
  const cases = [
    { name: 'level, at its middle, half a metre clear', o: [0, 3.2625, 0], d: [0, 0, 10],
      margin: 0.5, t: 0.225 },
    { name: 'level, at its middle, touching', o: [0, 3.2625, 0], d: [0, 0, 10], margin: 0, t: 0.275 },
    { name: 'stopping short of it', o: [0, 3.2625, 0], d: [0, 0, 2], margin: 0.5 },
    { name: 'away from it', o: [0, 3.2625, 0], d: [0, 0, -10], margin: 0.5, t: 1 },
    { name: 'passing beside it', o: [3, 3.2625, 0], d: [0, 0, 10], margin: 0.5, t: 1 },
    { name: 'down onto the upper crown', o: [0, 10, 4], d: [0, -10, 0], margin: 0.5 },
    { name: 'slanting down through both', o: [-3, 6, 1], d: [6, -6, 6], margin: 0.65 },
    { name: 'grazing the squashed crown\'s underside', o: [-4, 2.0, 4], d: [8, 0, 0],
      margin: 0.25 },
    // Starting within the reach counts only on the way further in.
    { name: 'from within its reach, further in', o: [0, 3.2625, 3], d: [0, 0, 1], margin: 0.5,
      t: 0, within: true },
    { name: 'from within its reach, out of it', o: [0, 3.2625, 3], d: [0, 0, -1], margin: 0.5,
      t: 1, within: true },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const got = firstCrown(...c.o, ...c.d, c.margin);
      if (c.t !== undefined) close(got, c.t, 1e-9, 'fraction');
      if (!c.within) close(got, sampledFirstCrown(crowns, c.o, c.d, c.margin), 1e-4, 'sampled');
    });
  }
});

// The camera looks from behind the student's head, `pitch` degrees down, and rises over a
// crown behind the student in steps of 5 degrees, up to 65, until its way back from the head
// keeps 0.65 m clear of every crown; when no step does, it does not rise.
function expectedRise(crowns, head, yawDegrees, pitch, distance) {
  const yaw = yawDegrees * Math.PI / 180;
  for (let rise = 0; pitch + rise <= 65; rise += 5) {
    const tilt = (pitch + rise) * Math.PI / 180;
    const d = [-Math.sin(yaw) * Math.cos(tilt) * distance, Math.sin(tilt) * distance,
      -Math.cos(yaw) * Math.cos(tilt) * distance];
    if (sampledFirstCrown(crowns, head, d, 0.65) >= 1) return rise;
  }
  return 0;
}

describe('the rise over crowns', () => {
  const fullDistance = Math.hypot(6, 3 - 1.6);
  const cases = [
    { name: 'a tree just behind', tree: { cx: 0, cz: -3 }, yaw: 0, pitch: 13, rises: true },
    { name: 'a tree further behind', tree: { cx: 0, cz: -5 }, yaw: 0, pitch: 13, rises: true },
    { name: 'a tree behind, the camera already high', tree: { cx: 0, cz: -4 }, yaw: 0,
      pitch: 40, rises: true },
    { name: 'a tree behind, the camera looking up under it', tree: { cx: 0, cz: -4 }, yaw: 0,
      pitch: -10 },
    { name: 'a tree behind, turned', tree: { cx: 3, cz: 3 }, yaw: 225, pitch: 13, rises: true },
    { name: 'a tree in front', tree: { cx: 0, cz: 4 }, yaw: 0, pitch: 13 },
    { name: 'a tree off to the side', tree: { cx: 5, cz: -4 }, yaw: 0, pitch: 13 },
    { name: 'a tree close behind, cleared at the highest step only', tree: { cx: 0, cz: -3 },
      yaw: 0, pitch: 50, rises: true },
    { name: 'a tree close behind, cleared by no step up to the highest', tree: { cx: 0, cz: -3 },
      yaw: 0, pitch: 51 },
    { name: 'a tree close behind, cleared by no step from low', tree: { cx: 0, cz: -2.5 },
      yaw: 0, pitch: 13 },
    { name: 'a wide crown all around the head: no step clears it',
      tree: { cx: 0, cz: -1, sx: 4, sy: 12 }, yaw: 0, pitch: 13 },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const { inside } = loadWorld();
      const sx = c.tree.sx || 1, sy = c.tree.sy || 4;
      inside('(boxes) => { state = freshState(boxes); }')([
        { look: 'tree', cx: c.tree.cx, cy: sy / 2, cz: c.tree.cz, sx, sy, sz: sx }]);
      const head = [0, 1.6, 0];
      inside('(head, pitch) => { Object.assign(state.follow, head); state.pitch = pitch; }')(
          { x: head[0], y: head[1], z: head[2] }, c.pitch);
      const crowns = inside('state.boxes[0].crowns');
      const rise = inside('riseOverCrowns')(c.yaw * Math.PI / 180, fullDistance);
      const expected = expectedRise(crowns, head, c.yaw, c.pitch, fullDistance);
      assert.equal(rise, expected);
      assert.equal(rise > 0, !!c.rises, `rose ${rise} degrees`);
    });
  }
});

describe('the field of view', () => {
  const { inside } = loadWorld();
  const fieldOfView = inside('fieldOfView');
  // Degrees tall: 50 across at least, from 55 to 85 tall.
  const cases = [
    { aspect: 390 / 844, degrees: 85 },
    { aspect: 0.7, degrees: 67.339438 },
    { aspect: 0.85, degrees: 57.498103 },
    { aspect: 1, degrees: 55 },
    { aspect: 844 / 390, degrees: 55 },
  ];
  for (const c of cases) {
    it(`is ${c.degrees} degrees tall for an aspect of ${c.aspect.toFixed(3)}`, () => {
      close(fieldOfView(c.aspect) * 180 / Math.PI, c.degrees, 1e-6, 'degrees');
    });
  }
});

// Where the camera settles, played frame by frame as the page does: with the student along the
// yard's walls, by its fence and under a tree, turned every way and tilted low to high.
describe('where the camera settles', () => {
  const YARD = [
    { look: 'school', cx: 0, cy: 3, cz: 16, sx: 18, sy: 6, sz: 8 },
    { look: 'canteen', cx: -14, cy: 2, cz: 4, sx: 8, sy: 4, sz: 6 },
    { look: 'tree', cx: -5, cy: 2, cz: -6, sx: 1, sy: 4, sz: 1 },
    { look: 'fence', cx: 0, cy: 1, cz: -30.5, sx: 62, sy: 2, sz: 1 },
  ];
  const RADIUS = 0.29;  // the body keeps 0.28 m from a wall
  const spots = [
    ...[-8, 0, 8].map((x) => ({ name: `along the school at x ${x}`, x, z: 12 - RADIUS })),
    ...[1, 4, 7].map((z) => ({ name: `along the canteen at z ${z}`, x: -10 + RADIUS, z })),
    ...[[0, 0.8], [0.8, 0], [-0.8, 0], [0, -0.8], [1.5, 1.5], [-2.5, -1]].map(([dx, dz]) => (
      { name: `under the tree, ${dx}, ${dz} from its trunk`, x: -5 + dx, z: -6 + dz })),
    { name: 'by the fence', x: 3, z: -30 + RADIUS },
    { name: 'in the open', x: 0, z: 0 },
  ];
  const { inside } = loadWorld();
  inside('(b) => { state = freshState(b); view.width = 390; view.height = 844; }')(YARD);
  const updateCamera = inside('updateCamera');
  const api = inside('api');
  const eye = inside('eye');
  const crowns = inside('state.boxes[2].crowns');
  const inCrown = (p, margin) => crowns.some((c) => Math.hypot(p[0] - c.x, (p[1] - c.y) / c.squash,
      p[2] - c.z) < c.r + margin);
  const inWall = (p) => YARD.some((b) => b.look !== 'tree' &&
      [0, 1, 2].every((a) => Math.abs(p[a] - b['c' + 'xyz'[a]]) < b['s' + 'xyz'[a]] / 2));
  // The eye and the near plane's four corners, looking from the eye at the point it follows.
  const nearPlane = inside('NEAR');
  const halfTall = Math.tan(inside('fieldOfView')(390 / 844) / 2) * nearPlane;
  const halfWide = halfTall * 390 / 844;
  function cameraPoints(at, target) {
    const f = target.map((v, a) => v - at[a]);
    const fl = Math.hypot(...f);
    const [fx, fy, fz] = f.map((v) => v / fl);
    const rl = Math.hypot(fz, fx);
    const [rx, rz] = [fz / rl, -fx / rl];
    const up = [fy * rz, fz * rx - fx * rz, -fy * rx];
    const points = [at];
    for (const sw of [-1, 1]) {
      for (const sh of [-1, 1]) {
        points.push([0, 1, 2].map((a) => at[a] + [fx, fy, fz][a] * nearPlane +
            [rx, 0, rz][a] * sw * halfWide + up[a] * sh * halfTall));
      }
    }
    return points;
  }

  for (const spot of spots) {
    it(spot.name, () => {
      for (const pitch of [-10, 13, 40]) {
        for (let yaw = 0; yaw < 360; yaw += 30) {
          inside('(p) => { state.follow.ready = false; state.crownRise = 0; state.pitch = p; }')(
              pitch);
          api.cameraYaw = yaw;
          for (let i = 0; i < 120; i++) updateCamera(spot.x, 0, spot.z, 1 / 60, 390 / 844);
          const at = [eye[0], eye[1], eye[2]];
          const how = `pitch ${pitch}, yaw ${yaw}: eye at ${at.map((v) => v.toFixed(2))}`;
          const follow = inside('[state.follow.x, state.follow.y, state.follow.z]');
          for (const p of cameraPoints(at, follow)) {
            assert.ok(!inWall(p), `in a wall, ${how}`);
            assert.ok(!inCrown(p, 0), `in a crown, ${how}`);
          }
          const head = [spot.x, 1.6, spot.z];
          for (let k = 1; k < 40; k++) {
            const p = at.map((v, a) => v + (head[a] - v) * k / 40);
            assert.ok(!inCrown(p, 0), `a crown between the camera and the student, ${how}`);
          }
          // The student fades only while the camera is drawn in close to the head.
          const { distance, alpha } = inside('({distance: state.follow.distance, ' +
              'alpha: state.studentAlpha})');
          if (distance >= 0.75) assert.equal(alpha, 1, how);
          if (distance <= 0.35) assert.equal(alpha, 0, how);
          if (spot.name === 'in the open') close(distance, Math.hypot(6, 1.4), 1e-3, how);
        }
      }
    });
  }

  // Looking level along +x, the canteen's wall (x -10) behind: the camera comes as close to it
  // as the 0.35 m it keeps and 0.1 m more; the student fades from 0.75 m to 0.35 m.
  const behind = [
    { gap: RADIUS, distance: 0.02, alpha: 0 },
    { gap: 0.9, distance: 0.45, alpha: 0.25 },
    { gap: 1, distance: 0.55, alpha: 0.5 },
    { gap: 1.5, distance: 1.05, alpha: 1 },
  ];
  for (const c of behind) {
    it(`draws in to ${c.distance} m with the wall ${c.gap} m behind the student`, () => {
      inside('() => { state.follow.ready = false; state.crownRise = 0; state.pitch = 0; }')();
      api.cameraYaw = 90;
      for (let i = 0; i < 240; i++) updateCamera(-10 + c.gap, 0, 4, 1 / 60, 390 / 844);
      const { distance, alpha } = inside('({distance: state.follow.distance, ' +
          'alpha: state.studentAlpha})');
      close(distance, c.distance, 1e-3, 'distance');
      close(alpha, c.alpha, 1e-2, 'the student\'s alpha');
    });
  }
});
