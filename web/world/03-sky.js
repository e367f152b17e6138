// ---- The sky through the day -------------------------------------------------------------
// Keyframes over time01 (0 = 06:00, 0.25 = 12:00, 0.5 = 18:00, 0.75 = 00:00). Azimuth in
// degrees from +z towards +x, growing through the day so the last key wraps onto the first.

const SKY_KEYS = [
  {t: 0.00, top: [0.50, 0.72, 0.95], horizon: [1.00, 0.86, 0.68], sun: [1.25, 1.00, 0.76],
   sky: [0.62, 0.62, 0.66], ground: [0.50, 0.44, 0.36], elevation: 30, azimuth: 130, night: 0},
  {t: 0.12, top: [0.38, 0.64, 0.96], horizon: [0.86, 0.90, 0.93], sun: [1.02, 0.97, 0.87],
   sky: [0.62, 0.65, 0.72], ground: [0.50, 0.46, 0.40], elevation: 50, azimuth: 150, night: 0},
  {t: 0.25, top: [0.22, 0.52, 0.95], horizon: [0.70, 0.84, 0.98], sun: [0.94, 0.92, 0.87],
   sky: [0.58, 0.64, 0.76], ground: [0.50, 0.48, 0.42], elevation: 56, azimuth: 180, night: 0},
  {t: 0.42, top: [0.25, 0.54, 0.93], horizon: [0.74, 0.85, 0.95], sun: [1.02, 0.96, 0.84],
   sky: [0.58, 0.63, 0.74], ground: [0.50, 0.47, 0.40], elevation: 42, azimuth: 220, night: 0},
  {t: 0.50, top: [0.40, 0.32, 0.62], horizon: [1.00, 0.58, 0.34], sun: [1.20, 0.68, 0.40],
   sky: [0.60, 0.48, 0.62], ground: [0.44, 0.32, 0.28], elevation: 15, azimuth: 250, night: 0.2},
  {t: 0.58, top: [0.24, 0.17, 0.44], horizon: [0.80, 0.42, 0.44], sun: [0.85, 0.45, 0.45],
   sky: [0.46, 0.38, 0.56], ground: [0.24, 0.18, 0.22], elevation: 6, azimuth: 262, night: 0.7},
  {t: 0.68, top: [0.03, 0.05, 0.16], horizon: [0.10, 0.14, 0.30], sun: [0.40, 0.48, 0.72],
   sky: [0.23, 0.28, 0.44], ground: [0.09, 0.09, 0.14], elevation: 45, azimuth: 320, night: 1},
  {t: 0.92, top: [0.04, 0.06, 0.18], horizon: [0.12, 0.15, 0.32], sun: [0.38, 0.46, 0.68],
   sky: [0.23, 0.28, 0.44], ground: [0.09, 0.09, 0.14], elevation: 40, azimuth: 420, night: 1},
  {t: 0.98, top: [0.28, 0.32, 0.58], horizon: [0.95, 0.64, 0.52], sun: [0.95, 0.66, 0.50],
   sky: [0.46, 0.43, 0.58], ground: [0.26, 0.22, 0.24], elevation: 14, azimuth: 475, night: 0.4},
];
SKY_KEYS.push(Object.assign({}, SKY_KEYS[0], {t: 1, azimuth: SKY_KEYS[0].azimuth + 360}));

const WINDOW_GLOW = [1.0, 0.82, 0.45];
const SUN_STRENGTH = 0.55;  // keeps lit tops near their own colour instead of washing out

const light = {
  top: new Float32Array(3), horizon: new Float32Array(3), sun: new Float32Array(3),
  sky: new Float32Array(3), ground: new Float32Array(3), direction: new Float32Array(3),
  night: 0,
};

function mixInto(out, a, b, s) {
  for (let i = 0; i < 3; i++) out[i] = a[i] + (b[i] - a[i]) * s;
}

function updateLight(time01) {
  const t = time01 - Math.floor(time01);
  let i = 0;
  while (i < SKY_KEYS.length - 2 && t >= SKY_KEYS[i + 1].t) i++;
  const a = SKY_KEYS[i];
  const b = SKY_KEYS[i + 1];
  const x = Math.min(1, Math.max(0, (t - a.t) / (b.t - a.t)));
  const s = x * x * (3 - 2 * x);
  mixInto(light.top, a.top, b.top, s);
  mixInto(light.horizon, a.horizon, b.horizon, s);
  mixInto(light.sun, a.sun, b.sun, s);
  for (let k = 0; k < 3; k++) light.sun[k] *= SUN_STRENGTH;
  mixInto(light.sky, a.sky, b.sky, s);
  mixInto(light.ground, a.ground, b.ground, s);
  light.night = a.night + (b.night - a.night) * s;
  const elevation = radians(a.elevation + (b.elevation - a.elevation) * s);
  const azimuth = radians(a.azimuth + (b.azimuth - a.azimuth) * s);
  light.direction[0] = Math.sin(azimuth) * Math.cos(elevation);
  light.direction[1] = Math.sin(elevation);
  light.direction[2] = Math.cos(azimuth) * Math.cos(elevation);
}
