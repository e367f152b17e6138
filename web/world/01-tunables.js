// The school yard behind the game's HTML UI: grass, a sports field, paths, the buildings, trees
// and fences the scene's colliders describe, the student walking among them, a third-person
// camera the player orbits by dragging on the canvas, and a sky and sunlight that follow the
// time of day. Plain WebGL2, two small shader programs; everything that never moves is one
// vertex buffer built once per scene, the student one more, so a frame is four draw calls.
//
//   LarivexWorld.init(canvas, boxes)  after each scene load; false when WebGL2 is missing.
//                                     boxes: [{look, cx, cy, cz, sx, sy, sz}], look one of LOOKS
//   LarivexWorld.frame(state)         every frame: {px, py, pz, yaw, speed, time01}
//   LarivexWorld.setCovered(covered)  true while a screen of the page hides the canvas whole
//   LarivexWorld.studentPosition()    {x, z} where the student was last drawn
//   LarivexWorld.stats()              frames, draws, draw calls, render scale (tests, benchmarks)
//   LarivexWorld.cameraYaw            degrees, 0 looks along +z; changed by dragging
//   LarivexWorld.setViewFrame(rect)   the screen rectangle a panel leaves free, or null
//   LarivexWorld.studentScreenBox()   {x, y, width, height} of the student on the screen
//   LarivexWorld.setSigns(signs)      after init: [{text, x, y, z}], names shown over those spots
//   LarivexWorld.camera()             {x, y, z, distance, studentAlpha} of the camera (tests)
//
// Cheap to run: a frame is drawn only when it would look different (the camera, the student
// or the light moved) and nothing covers the canvas; the programs and the yard's buffer are
// made in steps of their own, in idle time while the canvas is covered (the yard of a scene
// that comes in view, in slices of a few milliseconds between the game's frames), never in one
// long task; a canvas is shown only once the renderer is done with the first frame drawn on
// it, so the page never waits for its first-time work; and the canvas's resolution steps down
// while frames run late and back up, one step at a time, once they keep time.
//
// A failure inside init or frame is reported once on the console; the game goes on without
// its yard rather than stopping in the middle of a frame.
//
// The world is made of the parts in web/world/, which the build (platform/web/WebDist.cmake)
// joins in the order of their numbers into the one script the page loads (world.js), all in one
// closure, so each part sees the names of every other. The parts, in order: tunables, shaders,
// the sky through the day, small maths, the mesh writer, the yard and its looks, the student's
// figure, the renderer's state, the GPU (programs, buffers, the yard's build in steps, the
// canvas's reveal), the canvas (dragging, size, render scale), the camera, the places' names,
// the frame, and the interface the game calls.
//
// The world is left-handed like the game's movement: looking along +z, +x is on the right.

// ---- Tunables ---------------------------------------------------------------------------

// The canvas's backing resolution in device pixels per CSS pixel: one of these levels, never
// above the device's own ratio. A software renderer starts lower; a slow GPU finds its level.
const PIXEL_RATIO_LEVELS = [0.6, 0.75, 0.9, 1, 1.25, 1.5, 1.75, 2];
const START_PIXEL_RATIO = 1.5;
const SOFTWARE_START_PIXEL_RATIO = 1;
const SOFTWARE_RENDERER = /swiftshader|llvmpipe|softpipe|software|basic render/i;
const FRAME_MS = 1000 / 60;  // the interval a frame should keep
const LATE_MS = FRAME_MS * 1.2;  // a median interval above this: one level down
const VERY_LATE_MS = FRAME_MS * 1.8;  // ... above this: two levels down
const ON_TIME_MS = FRAME_MS * 1.08;  // a median interval below this counts as on time
const SCALE_WINDOW = 20;  // drawn frames judged together
const SCALE_SETTLE = 8;  // drawn frames not judged after a change of size or a pause
const RAISE_AFTER = 4;  // windows on time in a row before one level up; doubled per failure
const PAUSE_MS = 250;  // a longer interval is a pause (a hidden tab, a scene load), not a frame
const YARD_SLICE_MS = 4;  // the longest a task spends building the yard before it yields
const CAMERA_BACK = 6.0;  // metres behind the player
const CAMERA_HEIGHT = 3.0;  // metres above the feet
const HEAD_HEIGHT = 1.6;  // metres: the point the camera looks at
const PITCH_MIN = -10;  // degrees: the camera's angle over the head; below 0 it looks up
const PITCH_MAX = 65;  // degrees: looking down on the player
const DRAG_DEGREES_PER_PIXEL = {mouse: 0.3, pen: 0.3, touch: 0.45};
const FOLLOW_RATE = 10;  // 1/s: how fast the camera catches up with the player
const NEAR = 0.2;
// Metres the camera keeps from a wall: more than the near plane's corners reach from the eye
// (0.28 m on a phone held upright, 0.32 m on a wide screen), so no wall is ever cut open.
const WALL_CLEAR = 0.35;
const FAR = 400;
const FOG_START = 50;  // metres
const FOG_END = 170;
const GROUND_HALF_SIZE = 200;  // metres
const STRIDE_LEG = 0.82;  // metres: the figure's leg length, for swing frequency
