// What the game calls: init refuses a canvas without WebGL2 and gives each scene its state
// afresh, setViewFrame keeps only a rectangle it can use, and a fault inside is said once.
'use strict';

const assert = require('node:assert/strict');
const { describe, it } = require('node:test');
const { loadWorld } = require('./load_world');

// A canvas whose WebGL2 context is lost from the start: init takes it, and nothing is drawn or
// built on it, so these cases reach no GPU.
function lostCanvas() {
  const gl = new Proxy({ isContextLost: () => true, getExtension: () => null,
    getParameter: () => 'test renderer' }, {
    get: (target, name) => (name in target ? target[name] : () => null),
  });
  return { getContext: (type) => (type === 'webgl2' ? gl : null), style: {},
    addEventListener() {}, removeEventListener() {}, clientWidth: 390, clientHeight: 844,
    width: 300, height: 150 };
}

const SCHOOL = { look: 'school', cx: 0, cy: 3, cz: 16, sx: 18, sy: 6, sz: 8 };
const TREE = { look: 'tree', cx: -5, cy: 2, cz: -6, sx: 1, sy: 4, sz: 1 };

describe('init', () => {
  const refused = [
    { name: 'no canvas', canvas: null },
    { name: 'not a canvas', canvas: { style: {} } },
    { name: 'a canvas without WebGL2', canvas: { getContext: () => null, style: {} } },
    { name: 'a canvas whose context throws',
      canvas: { getContext: () => { throw new Error('blocked'); }, style: {} } },
  ];
  for (const c of refused) {
    it(`says false for ${c.name}`, () => {
      const { window, errors } = loadWorld();
      assert.equal(window.LarivexWorld.init(c.canvas, [SCHOOL]), false);
      assert.deepEqual(errors, []);
    });
  }

  it('gives each scene its state afresh, whatever the last one left', () => {
    const { window, inside } = loadWorld();
    const world = window.LarivexWorld;
    const canvas = lostCanvas();
    const fresh = (boxes) => JSON.stringify(inside('freshState')(boxes));
    assert.equal(world.init(canvas, [SCHOOL, TREE]), true);
    assert.equal(JSON.stringify(inside('state')), fresh([SCHOOL, TREE]));
    inside('Object.assign(state, {worldStale: false, revealNext: true, lastTime: 1234, ' +
        'pitch: 50, crownRise: 20}); Object.assign(state.follow, {x: 3, ready: true, ' +
        'distance: 2}); state.lensShift.x = 40; state.walk.phase = 1; state.walk.amplitude = 30;');
    world.cameraYaw = 90;
    assert.equal(world.init(canvas, [TREE]), true);
    assert.equal(JSON.stringify(inside('state')), fresh([TREE]));
    assert.equal(world.cameraYaw, 0);
    assert.equal(inside('state.hasWorld'), true);
    assert.equal(world.init(canvas, []), true);
    assert.equal(inside('state.hasWorld'), false, 'the start screen\'s world has no yard');
    assert.equal(canvas.style.visibility, 'hidden', 'hidden until a frame is drawn on it');
  });

  it('a fault inside is said once, and init says false', () => {
    const { window, errors } = loadWorld();
    const world = window.LarivexWorld;
    const broken = [{ get cx() { throw new Error('a box that breaks'); } }];
    assert.equal(world.init(lostCanvas(), broken), false);
    assert.equal(world.init(lostCanvas(), broken), false);
    assert.deepEqual(errors, ['world: a box that breaks']);
    assert.doesNotThrow(() => world.frame({ px: 0 }));
  });
});

describe('setViewFrame', () => {
  const cases = [
    { name: 'a rectangle', rect: { x: 10, y: 20, width: 300, height: 400 },
      kept: { x: 10, y: 20, width: 300, height: 400 } },
    { name: 'a rectangle with more fields, kept without them',
      rect: { x: 0, y: 0, width: 1, height: 1, top: 5 },
      kept: { x: 0, y: 0, width: 1, height: 1 } },
    { name: 'null: the whole screen', rect: null, kept: null },
    { name: 'no width', rect: { x: 0, y: 0, width: 0, height: 10 }, kept: null },
    { name: 'no height', rect: { x: 0, y: 0, width: 10, height: 0 }, kept: null },
    { name: 'a negative height', rect: { x: 0, y: 0, width: 10, height: -1 }, kept: null },
    { name: 'a place that is no number', rect: { x: NaN, y: 0, width: 10, height: 10 },
      kept: null },
    { name: 'an endless size', rect: { x: 0, y: 0, width: Infinity, height: 10 }, kept: null },
    { name: 'numbers as text', rect: { x: '0', y: '0', width: '10', height: '10' }, kept: null },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const { window, inside } = loadWorld();
      window.LarivexWorld.setViewFrame({ x: 1, y: 1, width: 5, height: 5 });
      window.LarivexWorld.setViewFrame(c.rect);
      assert.deepEqual(inside('viewFrame'), c.kept);
    });
  }
});
