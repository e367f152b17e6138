// What a frame is judged by: the render scale's judge of the intervals between drawn frames,
// whether a frame would look any different from the last one drawn, the light of the time of
// day, and the matrices that place everything.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const { loadWorld } = require('./load_world');

const close = (actual, expected, tolerance, what) => assert.ok(
    Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected}`);

// A frame should keep 1000/60 ms; a window of 20 drawn frames is judged by its median: above
// 1.2 frames late (one level down), above 1.8 very late (two down), below 1.08 on time. Four
// windows on time in a row raise one level, twice as many for each time that level proved
// late. After a change the next 8 frames are not judged; an interval of 250 ms or more is a
// pause, which starts the window again and lets 2 frames pass.
const LATE = 25, VERY_LATE = 35, ON_TIME = 16, IN_BETWEEN = 19;

describe('the render scale\'s judge', () => {
  // A judge at `level` of levels 0..top, settled, that has just drawn a frame.
  function judge(level, top, failures) {
    const world = loadWorld().inside;
    world('(level, top, failures) => { Object.assign(renderScale, {level, top, settle: 0, ' +
        'onTime: 0, lastDraw: 1000}); renderScale.intervals.length = 0; ' +
        'renderScale.failures.fill(0); Object.assign(renderScale.failures, failures); }')(
        level, top, failures || {});
    const state = () => world('({...renderScale, failures: [...renderScale.failures]})');
    let now = 1000;
    // Intervals in ms, each ending a drawn frame.
    const feed = (intervals) => {
      for (const ms of intervals) {
        now += ms;
        world('judgeInterval')(now);
      }
      return state();
    };
    return { feed, state };
  }
  const times = (n, ms) => new Array(n).fill(ms);

  const cases = [
    { name: 'a late window: one level down', level: 5, frames: times(20, LATE), after: 4 },
    { name: 'a very late window: two levels down', level: 5, frames: times(20, VERY_LATE),
      after: 3 },
    { name: 'a late window at the lowest level stays there', level: 0, frames: times(20, LATE),
      after: 0 },
    { name: 'very late one level up from the lowest: to the lowest', level: 1,
      frames: times(20, VERY_LATE), after: 0 },
    { name: 'a window short of its 20th frame is not judged', level: 5, frames: times(19, LATE),
      after: 5 },
    { name: 'the median, not the mean: 10 late frames of 20 are late', level: 5,
      frames: [...times(10, ON_TIME), ...times(10, LATE)], after: 4 },
    { name: 'the median, not the mean: 9 very late frames of 20 are not', level: 5,
      frames: [...times(9, 200), ...times(11, ON_TIME)], after: 5 },
    { name: 'neither late nor on time: no change', level: 5, frames: times(80, IN_BETWEEN),
      after: 5 },
    { name: 'four windows on time: one level up', level: 5, frames: times(80, ON_TIME),
      after: 6 },
    { name: 'three windows on time are not enough', level: 5, frames: times(79, ON_TIME),
      after: 5 },
    { name: 'a window neither way starts the run on time again', level: 5,
      frames: [...times(60, ON_TIME), ...times(20, IN_BETWEEN), ...times(60, ON_TIME)],
      after: 5 },
    { name: 'at the top level, on time stays there', level: 7, frames: times(200, ON_TIME),
      after: 7 },
    { name: 'a level that proved late once takes eight windows', level: 5, failures: { 6: 1 },
      frames: times(159, ON_TIME), after: 5 },
    { name: 'a level that proved late once, after eight windows', level: 5, failures: { 6: 1 },
      frames: times(160, ON_TIME), after: 6 },
    { name: 'a pause starts the window again', level: 5,
      frames: [...times(15, LATE), 300, ...times(2, LATE), ...times(15, LATE)], after: 5 },
    { name: 'after a pause, two frames pass and the window fills anew', level: 5,
      frames: [...times(15, LATE), 300, ...times(2, LATE), ...times(20, LATE)], after: 4 },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const { feed } = judge(c.level, 7, c.failures);
      assert.equal(feed(c.frames).level, c.after);
    });
  }

  it('counts a late level\'s failures, and lets the next 8 frames pass after a change', () => {
    const { feed } = judge(5, 7);
    let s = feed(times(20, LATE));
    assert.equal(s.level, 4);
    assert.equal(s.failures[5], 1);
    assert.equal(s.settle, 8);
    s = feed([...times(8, VERY_LATE), ...times(19, VERY_LATE)]);
    assert.equal(s.level, 4, 'the 8 frames after the change and 19 more are one short');
    s = feed([VERY_LATE]);
    assert.equal(s.level, 2);
    assert.equal(s.failures[4], 1);
  });

  it('counts at most six failures of a level', () => {
    const { feed } = judge(5, 7, { 5: 6 });
    assert.equal(feed(times(20, LATE)).failures[5], 6);
  });
});

describe('whether a frame would look different', () => {
  const { inside } = loadWorld();
  const setUp = inside('(width, height) => { drawn.valid = true; drawn.width = width; ' +
      'drawn.height = height; drawn.geometry.fill(1); drawn.light.fill(0.5); ' +
      'wanted.geometry.fill(1); wanted.light.fill(0.5); }');
  const cases = [
    { name: 'nothing drawn yet', change: 'drawn.valid = false', different: true },
    { name: 'the same frame', change: '', different: false },
    { name: 'another width', change: 'drawn.width = 399', different: true },
    { name: 'another height', change: 'drawn.height = 799', different: true },
    { name: 'a place moved less than a screen shows', change: 'wanted.geometry[5] += 1.5e-5',
      different: false },
    { name: 'a place moved enough to show', change: 'wanted.geometry[5] += 2.5e-5',
      different: true },
    { name: 'the last place moved enough to show',
      change: 'wanted.geometry[wanted.geometry.length - 1] -= 2.5e-5', different: true },
    { name: 'a far place moved by as much, less for its size',
      change: 'drawn.geometry[7] = wanted.geometry[7] = 1000; wanted.geometry[7] += 0.01',
      different: false },
    { name: 'a colour changed by less than half an 8-bit step',
      change: 'wanted.light[3] += 1 / 600', different: false },
    { name: 'a colour changed by more than half an 8-bit step',
      change: 'wanted.light[18] -= 1 / 450', different: true },
  ];
  for (const c of cases) {
    it(c.name, () => {
      setUp(400, 800);
      inside(c.change);
      assert.equal(inside('looksDifferent(400, 800)'), c.different);
    });
  }
});

describe('the light of the time of day', () => {
  const { inside } = loadWorld();
  const light = inside('light');
  const SUN_STRENGTH = 0.55;
  // Keyframes: 0 is 06:00, 0.25 noon, 0.5 18:00; between two keys the light eases, a quarter of
  // the way being 0.15625 of the change. Elevation and azimuth in degrees.
  const cases = [
    { time01: 0, night: 0, elevation: 30, azimuth: 130, horizon: [1.00, 0.86, 0.68],
      sun: [1.25, 1.00, 0.76] },
    { time01: 0.25, night: 0, elevation: 56, azimuth: 180, horizon: [0.70, 0.84, 0.98],
      sun: [0.94, 0.92, 0.87] },
    { time01: 1.25, night: 0, elevation: 56, azimuth: 180, horizon: [0.70, 0.84, 0.98],
      sun: [0.94, 0.92, 0.87] },
    { time01: -0.75, night: 0, elevation: 56, azimuth: 180, horizon: [0.70, 0.84, 0.98],
      sun: [0.94, 0.92, 0.87] },
    { time01: 0.5, night: 0.2, elevation: 15, azimuth: 250, horizon: [1.00, 0.58, 0.34],
      sun: [1.20, 0.68, 0.40] },
    { time01: 0.54, night: 0.45, elevation: 10.5, azimuth: 256 },
    { time01: 0.52, night: 0.2 + 0.5 * 0.15625, elevation: 15 - 9 * 0.15625,
      azimuth: 250 + 12 * 0.15625 },
    { time01: 0.8, night: 1, elevation: 42.5, azimuth: 370 },
    { time01: 0.985, night: 0.4 * (1 - 0.15625), elevation: 14 + 16 * 0.15625,
      azimuth: 475 + 15 * 0.15625 },
  ];
  for (const c of cases) {
    it(`at ${c.time01}`, () => {
      inside('updateLight')(c.time01);
      close(light.night, c.night, 1e-6, 'night');
      const e = c.elevation * Math.PI / 180, a = c.azimuth * Math.PI / 180;
      const direction = [Math.sin(a) * Math.cos(e), Math.sin(e), Math.cos(a) * Math.cos(e)];
      direction.forEach((v, k) => close(light.direction[k], v, 1e-6, `direction ${k}`));
      if (c.horizon) c.horizon.forEach((v, k) => close(light.horizon[k], v, 1e-6, 'horizon'));
      if (c.sun) c.sun.forEach((v, k) => close(light.sun[k], v * SUN_STRENGTH, 1e-6, 'sun'));
    });
  }
});

describe('the matrices', () => {
  const { inside } = loadWorld();
  const mat4 = inside('mat4');
  const m = () => new Float32Array(16);
  // The point p through the matrix a, divided by w.
  const apply = (a, p) => {
    const out = [0, 1, 2, 3].map(r => a[r] * p[0] + a[4 + r] * p[1] + a[8 + r] * p[2] + a[12 + r]);
    return out.slice(0, 3).map(v => v / out[3]);
  };
  const some = () => {
    const a = m();
    for (let i = 0; i < 16; i++) a[i] = Math.sin(i * 1.7 + 0.3) * 3;
    return a;
  };

  it('multiply: the identity leaves a matrix, a product applies right first', () => {
    const a = some();
    assert.deepEqual(mat4.multiply(m(), a, mat4.identity(m())), a);
    assert.deepEqual(mat4.multiply(m(), mat4.identity(m()), a), a);
    const moved = mat4.multiply(m(), mat4.translation(m(), 1, 2, 3), mat4.scaling(m(), 2, 2, 2));
    assert.deepEqual(apply(moved, [1, 1, 1]), [3, 4, 5]);
  });

  for (const [name, made, step] of [
    ['translate', (a) => mat4.translate(m(), a, 0.3, -2, 7.1),
      mat4.translation(m(), 0.3, -2, 7.1)],
    ['rotateX', (a) => mat4.rotateX(m(), a, 0.7), mat4.rotationX(m(), 0.7)],
  ]) {
    it(`${name} comes out as multiplying by its matrix would, in place too`, () => {
      const a = some();
      const expected = mat4.multiply(m(), a, step);
      assert.deepEqual(made(a), expected);
      const same = some();
      const out = name === 'translate' ? mat4.translate(same, same, 0.3, -2, 7.1) :
        mat4.rotateX(same, same, 0.7);
      assert.deepEqual(out, expected);
    });
  }

  it('rotationX tips +y towards +z; rotationY turns +z towards +x', () => {
    apply(mat4.rotationX(m(), Math.PI / 2), [0, 1, 0]).forEach((v, k) =>
      close(v, [0, 0, 1][k], 1e-7, `x turn ${k}`));
    apply(mat4.rotationY(m(), Math.PI / 2), [0, 0, 1]).forEach((v, k) =>
      close(v, [1, 0, 0][k], 1e-7, `y turn ${k}`));
  });

  it('lookAt puts the eye at the origin, the target ahead on -z, +x on the right', () => {
    const view = mat4.lookAt(m(), 2, 3, -1, 2, 3, 9);
    apply(view, [2, 3, -1]).forEach((v, k) => close(v, 0, 1e-6, `eye ${k}`));
    apply(view, [2, 3, 9]).forEach((v, k) => close(v, [0, 0, -10][k], 1e-6, `target ${k}`));
    assert.ok(apply(view, [3, 3, 4])[0] > 0.99, 'looking along +z, +x is on the right');
    assert.ok(apply(view, [2, 5, 4])[1] > 1.99, 'up is up');
  });

  it('perspective maps the near plane to -1 and the far plane to +1', () => {
    const p = mat4.perspective(m(), Math.PI / 2, 2, 0.5, 100);
    close(apply(p, [0, 0, -0.5])[2], -1, 1e-5, 'near');
    close(apply(p, [0, 0, -100])[2], 1, 1e-5, 'far');
    close(apply(p, [1, 1, -1])[0], 0.5, 1e-6, 'x by the aspect');
    close(apply(p, [1, 1, -1])[1], 1, 1e-6, 'y at 45 degrees');
  });
});
