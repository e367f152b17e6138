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
