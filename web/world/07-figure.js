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
