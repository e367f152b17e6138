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
  const walk = state.walk;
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

  // The student fades while the camera is drawn in close to the head (a wall behind), drawn
  // then over the yard, blended, instead of first.
  const studentAlpha = state.studentAlpha;
  if (yard) {
    const u = solid.uniforms;
    gl.useProgram(solid.program);
    gl.uniformMatrix4fv(u.uParts, false, parts);
    gl.uniform1f(u.uAlpha, 1);
    if (studentAlpha >= 1) {
      gl.bindVertexArray(figureMesh.vao);
      gl.drawArrays(gl.TRIANGLES, 0, figureMesh.bodyVertices);
      calls++;
    }
    gl.bindVertexArray(yard.vao);
    gl.drawArrays(gl.TRIANGLES, 0, yard.count);
    calls++;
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
    gl.enable(gl.BLEND);
    if (studentAlpha > 0 && studentAlpha < 1) {
      gl.uniform1f(solid.uniforms.uAlpha, studentAlpha);
      gl.bindVertexArray(figureMesh.vao);
      gl.drawArrays(gl.TRIANGLES, 0, figureMesh.bodyVertices);
      calls++;
    }
    gl.uniform1f(solid.uniforms.uAlpha, 0.3 * (1 - 0.5 * light.night));
    gl.bindVertexArray(figureMesh.vao);
    gl.drawArrays(gl.TRIANGLES, figureMesh.bodyVertices,
        figureMesh.count - figureMesh.bodyVertices);
    calls++;
    gl.disable(gl.BLEND);
  }
  gl.depthMask(true);
  return calls;
}
