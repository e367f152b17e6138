// The character controller's promises: the speed settles at exactly the walking or sprinting
// speed and back at exactly 0; the same input covers the same ground at any frame rate; a jump
// rises jumpHeight and lands on time; boxes stop the body at their faces (where the animator
// shows it standing), carry it on their tops and let it fall off their edges; movement follows
// the camera's heading; a missing part or a bad input is reported or ignored, never a crash; a
// destroyed box is never read.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/character/Animator.h"
#include "platform/character/BoxCollider.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/InputState.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {
namespace {

// Fed in as stick values, settings and a frame length. A NaN compares false even with itself, so
// results that may have picked one up are checked with isfinite or against an exact expected
// value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Borrowed pointers to the parts of one object that its engine owns. They go stale once that
// object is destroyed and the frame has ended, or once the engine goes out of scope, so each loop
// round below makes a new Character.
struct Character {
  CharacterBody* body = nullptr;
  CharacterInput* input = nullptr;
  Animator* animator = nullptr;
  ThirdPersonController* controller = nullptr;
};

// Leaves y out, so that rising or falling does not count as walking speed.
float HorizontalSpeed(Vec3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}

float Distance(Vec3 a, Vec3 b) {
  return (a - b).Length();
}

// Whether the body's box reaches into the collider's box (touching does not count).
bool Inside(const CharacterBody& body, const BoxCollider& box) {
  // The body is taken as an upright box: position is the middle of its feet, so it spans radius to
  // each side in x and z, and height upwards from position.y. The comparisons are strict, so feet
  // at y = 1 on a top at y = 1 are not inside.
  const Vec3 low = box.minCorner();
  const Vec3 high = box.maxCorner();
  const Vec3 p = body.position;
  return p.x - body.radius < high.x && p.x + body.radius > low.x && p.y < high.y &&
         p.y + body.height > low.y && p.z - body.radius < high.z && p.z + body.radius > low.z;
}

// Fixture with an engine, a captured log and builders for characters and boxes. Tests that compare
// frame rates pass the builders an engine of their own, so that each run starts from the same
// empty world.
class CharacterControllerTest : public ::testing::Test {
 protected:
  // The input state is reached without going through an engine, so a key left held by one test
  // would still be held in the next. It is cleared on both sides of each test.
  void SetUp() override { InputState::Current().ReleaseAll(); }
  void TearDown() override { InputState::Current().ReleaseAll(); }

  // A character standing with its feet at feet, driven by the test through its input.
  Character MakeCharacter(Vec3 feet = {}, Engine* in = nullptr) {
    // A null engine means the fixture's own.
    Engine& owner = in != nullptr ? *in : engine;
    Engine::Batch batch(owner);
    Object& object = owner.CreateObject("Player");
    Character c;
    c.body = &object.AddComponent<CharacterBody>();
    c.body->position = feet;
    c.input = &object.AddComponent<CharacterInput>();
    // Otherwise each frame would overwrite moveX, moveY and sprint with the held keys, and the
    // values a test sets would be lost.
    c.input->followInputState = false;
    c.animator = &object.AddComponent<Animator>();
    c.controller = &object.AddComponent<ThirdPersonController>();
    return c;
  }

  // size is the full extent, not half of it: a centre at z = 3 with size 2 has its faces at z = 2
  // and z = 4. The reference is good until the box's object is destroyed.
  BoxCollider& MakeBox(Vec3 center, Vec3 size, Engine* in = nullptr) {
    Engine& owner = in != nullptr ? *in : engine;
    Engine::Batch batch(owner);
    BoxCollider& box = owner.CreateObject("Box").AddComponent<BoxCollider>();
    box.center = center;
    box.size = size;
    return box;
  }

  // Runs whole frames of 1/fps seconds for about seconds, calling afterFrame after each.
  void Run(float seconds, float fps, const std::function<void()>& afterFrame = {}) {
    // Rounded, because a product that lands just under a whole number would otherwise lose a
    // frame. A failed ASSERT inside afterFrame returns only from the callback: the remaining
    // frames still run, and so does the test after them.
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(1.0f / fps);
      if (afterFrame) afterFrame();
    }
  }

  Engine engine;
  CaptureLogSink log;
};

TEST_F(CharacterControllerTest, StandingStillReportsExactlyZero) {
  Character c = MakeCharacter(Vec3{1.0f, 0.0f, -2.0f});
  EXPECT_EQ(c.body->velocity(), Vec3{});
  Run(1.0f, 60.0f, [&] {
    ASSERT_EQ(c.body->velocity(), Vec3{});
    ASSERT_TRUE(c.controller->grounded());
  });
  EXPECT_EQ(c.body->position, (Vec3{1.0f, 0.0f, -2.0f}));
  EXPECT_EQ(c.animator->GetFloat("Speed"), 0.0f);

  // Placed a hair above the ground, it stands on it and settles onto it at once.
  c.body->position.y = 0.5f * c.controller->groundedTolerance;
  // This frame drops the body the last bit to the ground, so zero velocity is asked for only one
  // frame later, when the drop is over.
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(c.controller->grounded());
  EXPECT_EQ(c.body->position.y, 0.0f);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(c.body->velocity(), Vec3{});
}

// Both paces rely on the controller's default speeds, 2 and 5.335, so changing those defaults
// means changing this table. The comparisons are exact on purpose: a speed that merely eased
// towards its goal would keep a small remainder and leave the body creeping after the key is let
// go.
TEST_F(CharacterControllerTest, SpeedSettlesExactlyOnTargetAndBackToZero) {
  struct Pace {
    const char* name;
    bool sprint;
    float speed;
  };
  for (const Pace& pace : {Pace{"walk", false, 2.0f}, Pace{"sprint", true, 5.335f}}) {
    SCOPED_TRACE(pace.name);
    Character c = MakeCharacter();
    c.input->moveY = 1.0f;
    c.input->sprint = pace.sprint;

    float last = 0.0f;
    int frame = 0;
    Run(2.0f, 60.0f, [&] {
      ++frame;
      const float speed = c.body->velocity().Length();
      // The animator has to show movement from the very first frame, long before the speed has
      // settled.
      if (frame <= 3) {
        EXPECT_GT(c.animator->GetFloat("Speed"), 0.1f) << "frame " << frame;
      }
      // The speed may only climb and may not overshoot. last then carries the settled speed into
      // the slowing run below, where it may only fall.
      ASSERT_GE(speed, last) << "frame " << frame;
      ASSERT_LE(speed, pace.speed) << "frame " << frame;
      last = speed;
    });
    EXPECT_EQ(c.body->velocity(), (Vec3{0.0f, 0.0f, pace.speed}));
    EXPECT_EQ(c.body->velocity().Length(), pace.speed);
    EXPECT_EQ(c.animator->GetFloat("Speed"), pace.speed);

    c.input->moveY = 0.0f;
    Run(2.0f, 60.0f, [&] {
      const float speed = c.body->velocity().Length();
      ASSERT_LE(speed, last);
      last = speed;
    });
    EXPECT_EQ(c.body->velocity(), Vec3{});
    EXPECT_EQ(c.animator->GetFloat("Speed"), 0.0f);
    const Vec3 stopped = c.body->position;
    Run(0.5f, 60.0f);
    EXPECT_EQ(c.body->position, stopped);
    engine.Destroy(c.body->object());
    // A destroyed object is freed at the end of a frame. A frame of no time clears the character
    // away before the next pace without moving the clock.
    engine.RunFrame(0.0f);
  }
}

// Walks the same two seconds at 30 and at 120 frames per second, that is in 60 and in 240 frames,
// and compares where the body ends and how high it got. Smoothing or gravity applied as a fixed
// share per frame would drift apart here.
TEST_F(CharacterControllerTest, SameGroundCoveredAtAnyFrameRate) {
  struct Scenario {
    const char* name;
    float cameraYaw;  // 0 walks straight ahead, anything else turns first
    bool sprint;
    bool jump;
  };
  const Scenario scenarios[] = {
      {"walk", 0.0f, false, false},
      {"sprint", 0.0f, true, false},
      {"jump while walking", 0.0f, false, true},
      {"quarter turn", 90.0f, false, false},
      {"half turn while sprinting", 180.0f, true, false},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    Vec3 reached[2];
    float peak[2] = {0.0f, 0.0f};
    const float rates[2] = {30.0f, 120.0f};  // frames per second
    for (int i = 0; i < 2; ++i) {
      Engine own;
      Character c = MakeCharacter(Vec3{}, &own);
      c.controller->cameraYaw = scenario.cameraYaw;
      c.input->moveY = 1.0f;
      c.input->sprint = scenario.sprint;
      c.input->jump = scenario.jump;
      const int frames = static_cast<int>(std::lround(2.0f * rates[i]));
      for (int frame = 0; frame < frames; ++frame) {
        own.RunFrame(1.0f / rates[i]);
        // Stays 0 in the scenarios without a jump, where the comparison of peaks then checks that
        // neither run left the ground.
        peak[i] = std::fmax(peak[i], c.body->position.y);
      }
      reached[i] = c.body->position;
    }
    EXPECT_LT(Distance(reached[0], reached[1]), 0.01f);
    EXPECT_GT(Distance(reached[0], Vec3{}), 3.0f);  // it did go somewhere
    EXPECT_NEAR(peak[0], peak[1], 0.01f);
  }
}

TEST_F(CharacterControllerTest, JumpRisesJumpHeightAndLandsOnTime) {
  for (float fps : {30.0f, 60.0f, 240.0f, 1000.0f}) {
    SCOPED_TRACE(testing::Message() << fps << " frames per second");
    const float dt = 1.0f / fps;
    Engine own;
    Character c = MakeCharacter(Vec3{}, &own);
    const ThirdPersonController& settings = *c.controller;
    // The rise to height h under gravity g takes sqrt(2h / g) and the fall takes as long again.
    // With a height of 1.2 and a gravity of -15 that is 2 * sqrt(2.4 / 15) = 0.8 s. The minus sign
    // is there because gravity is stored as a negative number.
    const float flight = 2.0f * std::sqrt(2.0f * settings.jumpHeight / -settings.gravity);
    // One frame on the ground first, so that the jump is asked of a character already known to be
    // standing.
    own.RunFrame(dt);
    ASSERT_TRUE(c.controller->grounded());

    c.input->jump = true;
    own.RunFrame(dt);
    EXPECT_FALSE(c.controller->grounded());
    EXPECT_GT(c.body->velocity().y, 0.0f);
    EXPECT_GT(c.body->position.y, 0.0f);
    EXPECT_FALSE(c.input->jump) << "the press is used up by the jump";

    float peak = 0.0f;
    double landedAt = -1.0;
    int takeOffs = 0;
    // The body is already off the ground when the jump frame ends, so the flight is timed from
    // that frame's start.
    const double tookOff = own.time() - dt;
    const int frames = static_cast<int>(std::lround(1.5f * fps));
    for (int frame = 0; frame < frames; ++frame) {
      own.RunFrame(dt);
      peak = std::fmax(peak, c.body->position.y);
      // -1 means not landed yet. Only the first landing is timed; after it, a frame off the ground
      // counts as another take-off.
      if (landedAt < 0.0 && c.controller->grounded()) landedAt = own.time();
      if (landedAt >= 0.0 && !c.controller->grounded()) ++takeOffs;
    }
    EXPECT_NEAR(peak, settings.jumpHeight, 0.01f);
    ASSERT_GE(landedAt, 0.0);
    // Take-off and landing are only seen at frame ends, so the allowance grows with the frame:
    // about 0.072 s at 30 frames per second, but 0.007 s at 1000.
    EXPECT_NEAR(landedAt - tookOff, flight, 2.0 * dt + 0.005);
    EXPECT_EQ(c.body->position.y, 0.0f);
    EXPECT_EQ(c.body->velocity().y, 0.0f);
    EXPECT_EQ(takeOffs, 0) << "one press, one jump";
  }
}

// A jump uses up the press on the input component, but with followInputState on, the key still
// held in InputState presses it again. The second take-off is therefore held back by jumpTimeout
// alone.
TEST_F(CharacterControllerTest, HeldJumpWaitsJumpTimeoutAfterLanding) {
  Character c = MakeCharacter();
  c.input->followInputState = true;
  InputState::Current().jump = true;
  std::vector<double> takeOffs;
  std::vector<double> landings;
  bool wasGrounded = true;
  Run(3.0f, 60.0f, [&] {
    const bool grounded = c.controller->grounded();
    // Take-offs and landings are the frames where grounded changes. wasGrounded starts true, so a
    // take-off in the very first frame is caught, at 1/60 s.
    if (wasGrounded && !grounded) takeOffs.push_back(engine.time());
    if (!wasGrounded && grounded) landings.push_back(engine.time());
    wasGrounded = grounded;
  });
  ASSERT_GE(takeOffs.size(), 2u);
  ASSERT_GE(landings.size(), 1u);
  EXPECT_NEAR(takeOffs[0], 1.0 / 60.0, 1e-6) << "the first jump needs no wait";
  // Both times are frame ends, so the wait may run up to two frames over the timeout, but not
  // under it beyond rounding.
  const double wait = takeOffs[1] - landings[0];
  EXPECT_GE(wait, c.controller->jumpTimeout - 1e-4);
  EXPECT_LE(wait, c.controller->jumpTimeout + 2.0 / 60.0);
}

TEST_F(CharacterControllerTest, FallFollowsGravityUpToTerminalVelocityAndLands) {
  Character c = MakeCharacter(Vec3{0.0f, 400.0f, 0.0f});
  const float terminal = c.controller->terminalVelocity;
  Run(1.0f, 60.0f);
  // Half of gravity times one second squared. The tolerance asks for the true parabola: adding
  // gravity to the speed first and then moving at the new speed would end gravity / 120 too low,
  // about 0.08 for a gravity of -10.
  EXPECT_NEAR(c.body->position.y, 400.0f + 0.5f * c.controller->gravity, 1e-3f);
  EXPECT_EQ(c.animator->GetFloat("FreeFall"), 1.0f);
  float fastest = 0.0f;
  // Falling speeds are negative, so the fastest is the smallest value. It has to come within 0.01
  // percent of the terminal velocity, from either side.
  Run(10.0f, 60.0f, [&] { fastest = std::fmin(fastest, c.body->velocity().y); });
  EXPECT_GE(fastest, -terminal * 1.0001f);
  EXPECT_LE(fastest, -terminal * 0.9999f);
  EXPECT_EQ(c.body->position.y, 0.0f);
  EXPECT_TRUE(c.controller->grounded());
  EXPECT_EQ(c.animator->GetFloat("FreeFall"), 0.0f);
}

// Walks at a box from four directions, then at a thin wall at high speed and at a box of negative
// size. The check runs after each frame, so passing through and being pushed back out would fail
// too.
TEST_F(CharacterControllerTest, BoxSideStopsTheBodyAtItsFace) {
  struct Approach {
    const char* name;
    float cameraYaw;  // the walk goes straight along the camera's heading
    Vec3 center;
    Vec3 size;
    float speed;
    float face;  // the coordinate of the face along the walk
  };
  const Approach approaches[] = {
      {"+z", 0.0f, {0.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 2.0f}, 2.0f, 2.0f},
      {"+x", 90.0f, {3.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, 2.0f, 2.0f},
      {"-z", 180.0f, {0.0f, 1.0f, -3.0f}, {2.0f, 2.0f, 2.0f}, 2.0f, -2.0f},
      {"-x", -90.0f, {-3.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, 2.0f, -2.0f},
      // Several times the wall's thickness each frame: the sweep still catches it.
      {"thin wall at speed", 0.0f, {0.0f, 1.0f, 3.0f}, {4.0f, 2.0f, 0.05f}, 400.0f, 2.975f},
      {"negative size", 0.0f, {0.0f, 1.0f, 3.0f}, {-2.0f, -2.0f, -2.0f}, 2.0f, 2.0f},
  };
  for (const Approach& approach : approaches) {
    SCOPED_TRACE(approach.name);
    Character c = MakeCharacter();
    c.controller->cameraYaw = approach.cameraYaw;
    // With no smoothing of turn or speed the path is a straight line along the heading. At 400 a
    // second and 30 frames a second a step is about 13.3, while the thin wall spans only z = 2.975
    // to 3.025.
    c.controller->rotationSmoothTime = 0.0f;
    c.controller->moveSpeed = approach.speed;
    c.controller->speedChangeRate = 0.0f;
    c.input->moveY = 1.0f;
    BoxCollider& box = MakeBox(approach.center, approach.size);
    Run(3.0f, 30.0f, [&] { ASSERT_FALSE(Inside(*c.body, box)) << c.body->position.z; });
    const bool alongX = approach.cameraYaw == 90.0f || approach.cameraYaw == -90.0f;
    const float centre = alongX ? c.body->position.x : c.body->position.z;
    // The body's edge that meets the box. For the -x row the centre stops near -2 + radius, and
    // the edge is the centre less the radius, so -2.
    const float side = centre + (approach.face > 0.0f ? c.body->radius : -c.body->radius);
    // Since the body was never inside the box, the 0.002 leaves room for a small gap in front of
    // the face rather than for reaching into it.
    EXPECT_NEAR(side, approach.face, 0.002f);
    EXPECT_LT(HorizontalSpeed(c.body->velocity()), 1e-3f);
    EXPECT_EQ(c.animator->GetFloat("Speed"), 0.0f) << "held against the face, it stands";
    engine.Destroy(c.body->object());
    // The box goes as well as the character, or it would stand in the way of the next approach.
    engine.Destroy(box.object());
    engine.RunFrame(0.0f);
  }
}

// The stick points halfway between ahead and right with length 1, so the walk of 2 splits into 2 *
// sin(45 degrees) = 1.414 on each axis. The wall takes the z part and leaves the x part whole, and
// the animator shows the speed that is left. In four seconds x stays under 5.7, well short of the
// wall's end at 20.
TEST_F(CharacterControllerTest, WalkingIntoAFaceAtAnAngleSlidesAlongIt) {
  Character c = MakeCharacter();
  c.input->moveX = 0.70710678f;
  c.input->moveY = 0.70710678f;
  BoxCollider& wall = MakeBox(Vec3{0.0f, 1.0f, 3.0f}, Vec3{40.0f, 2.0f, 2.0f});
  Run(4.0f, 60.0f, [&] { ASSERT_FALSE(Inside(*c.body, wall)); });
  EXPECT_NEAR(c.body->position.z + c.body->radius, 2.0f, 0.002f);
  EXPECT_GT(c.body->position.x, 4.0f);
  EXPECT_NEAR(c.body->velocity().x, 2.0f * std::sin(0.25f * 3.14159265f), 1e-4f);
  EXPECT_EQ(c.body->velocity().z, 0.0f);
  EXPECT_NEAR(c.animator->GetFloat("Speed"), 2.0f * std::sin(0.25f * 3.14159265f), 1e-4f);
  EXPECT_TRUE(c.controller->grounded());
}

TEST_F(CharacterControllerTest, BoxTopCarriesTheBodyUntilItWalksOffTheEdge) {
  BoxCollider& box = MakeBox(Vec3{0.0f, 0.5f, 0.0f}, Vec3{2.0f, 1.0f, 2.0f});
  Character c = MakeCharacter(Vec3{0.0f, 1.0f, 0.0f});
  c.input->moveY = 1.0f;
  bool fell = false;
  Run(3.0f, 60.0f, [&] {
    ASSERT_FALSE(Inside(*c.body, box));
    // The top carries the body while a part of its footprint is still over it, so the edge counts
    // as passed only when the trailing side, z - radius, reaches the face at z = 1.
    const bool overTop = c.body->position.z - c.body->radius < 1.0f;
    if (overTop && !fell) {
      ASSERT_EQ(c.body->position.y, 1.0f);
      ASSERT_TRUE(c.controller->grounded());
      ASSERT_EQ(c.body->velocity().y, 0.0f);
    } else if (!overTop && !fell) {
      // Set once: the frame that first clears the edge must already be off the ground, and the
      // frames after it are free to fall and land.
      fell = true;
      EXPECT_FALSE(c.controller->grounded());
    }
  });
  EXPECT_TRUE(fell);
  EXPECT_EQ(c.body->position.y, 0.0f);
  EXPECT_TRUE(c.controller->grounded());
}

// The lower box has its top at y = 1. The body falls onto it from 3, then jumps straight up
// against the second box and has to come back to the same top.
TEST_F(CharacterControllerTest, FallingBodyLandsOnBoxTopAndJumpStopsUnderACeiling) {
  MakeBox(Vec3{0.0f, 0.5f, 0.0f}, Vec3{2.0f, 1.0f, 2.0f});
  Character c = MakeCharacter(Vec3{0.0f, 3.0f, 0.0f});
  Run(1.0f, 60.0f);
  EXPECT_EQ(c.body->position.y, 1.0f);
  EXPECT_TRUE(c.controller->grounded());

  const float ceilingBottom = 3.5f;  // 0.7 above the head: the jump is cut short
  BoxCollider& ceiling = MakeBox(Vec3{0.0f, ceilingBottom + 0.5f, 0.0f}, Vec3{2.0f, 1.0f, 2.0f});
  c.input->jump = true;
  float highestHead = 0.0f;
  int framesAtCeiling = 0;
  Run(1.5f, 60.0f, [&] {
    ASSERT_FALSE(Inside(*c.body, ceiling));
    const float head = c.body->position.y + c.body->height;
    highestHead = std::fmax(highestHead, head);
    // A body that kept its upward speed after the bump would stay within 0.002 of the ceiling for
    // several frames.
    if (head > ceilingBottom - 0.002f) ++framesAtCeiling;
  });
  EXPECT_LE(highestHead, ceilingBottom);
  EXPECT_GT(highestHead, ceilingBottom - 0.1f);
  EXPECT_EQ(framesAtCeiling, 1) << "the bump ends the rise instead of pinning the head there";
  EXPECT_EQ(c.body->position.y, 1.0f);
  EXPECT_TRUE(c.controller->grounded());
}

// Yaw 0 looks along +z and 90 along +x, and the stick is turned by the camera's yaw: with the
// camera at 90, pulling back walks along -x. The row at 450 shows that a full extra turn changes
// nothing.
TEST_F(CharacterControllerTest, MovementFollowsTheCameraHeading) {
  struct Heading {
    float cameraYaw;
    float moveX;
    float moveY;
    Vec3 direction;  // the expected walking direction
  };
  const Heading headings[] = {
      {90.0f, 0.0f, 1.0f, {1.0f, 0.0f, 0.0f}},
      {0.0f, 1.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
      {0.0f, -1.0f, 0.0f, {-1.0f, 0.0f, 0.0f}},
      {180.0f, 0.0f, 1.0f, {0.0f, 0.0f, -1.0f}},
      {-90.0f, 0.0f, 1.0f, {-1.0f, 0.0f, 0.0f}},
      {90.0f, 0.0f, -1.0f, {-1.0f, 0.0f, 0.0f}},
      {45.0f, 0.0f, 1.0f, {0.70710678f, 0.0f, 0.70710678f}},
      {450.0f, 0.0f, 1.0f, {1.0f, 0.0f, 0.0f}},
  };
  for (const Heading& heading : headings) {
    SCOPED_TRACE(testing::Message() << "camera " << heading.cameraYaw << ", stick " << heading.moveX
                                    << "," << heading.moveY);
    Character c = MakeCharacter();
    c.controller->cameraYaw = heading.cameraYaw;
    c.input->moveX = heading.moveX;
    c.input->moveY = heading.moveY;
    engine.RunFrame(1.0f / 60.0f);
    // Degrees from +z towards +x, hence x before z in atan2.
    const float goal = std::atan2(heading.direction.x, heading.direction.z) * 57.2957795f;
    // remainder takes the shorter way round, so yaws that differ by whole turns count as equal.
    // The character starts at yaw 0, so each row needs a goal away from 0, or there would be no
    // turn left to see after one frame.
    const float left = std::fabs(std::remainder(goal - c.body->yaw, 360.0f));
    EXPECT_GT(left, 1.0f) << "the turn is smooth, not a snap";
    Run(2.0f, 60.0f);
    EXPECT_NEAR(std::remainder(goal - c.body->yaw, 360.0f), 0.0f, 1e-3f);
    const Vec3 v = c.body->velocity();
    EXPECT_NEAR(v.x, 2.0f * heading.direction.x, 1e-4f);
    EXPECT_NEAR(v.z, 2.0f * heading.direction.z, 1e-4f);
    engine.Destroy(c.body->object());
    engine.RunFrame(0.0f);
  }
}

// Opposite keys cancel out, and a diagonal is scaled to length 1, so walking diagonally is no
// faster than walking straight.
TEST_F(CharacterControllerTest, InputFollowsTheHeldKeysOnlyWhenAskedTo) {
  struct Keys {
    std::vector<const char*> held;
    float moveX;
    float moveY;
  };
  const Keys table[] = {
      {{"forward"}, 0.0f, 1.0f},
      {{"back", "sprint"}, 0.0f, -1.0f},
      {{"right"}, 1.0f, 0.0f},
      {{"left", "sprint"}, -1.0f, 0.0f},
      {{"forward", "right"}, 0.70710678f, 0.70710678f},
      {{"back", "left", "sprint"}, -0.70710678f, -0.70710678f},
      {{"forward", "back"}, 0.0f, 0.0f},
      {{"left", "right", "forward"}, 0.0f, 1.0f},
  };
  Character c = MakeCharacter();
  for (const Keys& keys : table) {
    SCOPED_TRACE(testing::Message() << keys.held.size() << " keys, first " << keys.held[0]);
    InputState::Current().ReleaseAll();
    bool sprint = false;
    for (const char* key : keys.held) {
      ASSERT_TRUE(InputState::Current().SetKey(key, true));
      sprint = sprint || std::string(key) == "sprint";
    }

    c.input->followInputState = false;
    // A value that no combination of keys in the table gives, so finding it unchanged proves the
    // keys were not read.
    c.input->moveX = 0.25f;
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(c.input->moveX, 0.25f) << "a joystick's value is left alone";

    c.input->followInputState = true;
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(c.input->moveX, keys.moveX);
    EXPECT_FLOAT_EQ(c.input->moveY, keys.moveY);
    EXPECT_EQ(c.input->sprint, sprint);
  }
}

// The second row holds the forward key while the stick points back, and the stick wins on both
// axes. Beyond the range each axis is limited on its own, so 2,-3 becomes 1,-1 and is not scaled
// to length 1 as the keys are.
TEST_F(CharacterControllerTest, TouchStickTakesThePlaceOfTheKeysOffItsRest) {
  struct Case {
    float stickX, stickY;
    bool forwardKey;
    float moveX, moveY;
  } const cases[] = {
      {0.0f, 0.0f, true, 0.0f, 1.0f},  // at rest: the keys count
      {0.5f, -0.25f, true, 0.5f, -0.25f},
      {2.0f, -3.0f, false, 1.0f, -1.0f},  // limited to the stick's range
      {std::nanf(""), 1.0f, true, 0.0f, 1.0f},
  };
  Character c = MakeCharacter();
  c.input->followInputState = true;
  for (const Case& stick : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << stick.stickX << "," << stick.stickY);
    InputState::Current().ReleaseAll();
    InputState::Current().forward = stick.forwardKey;
    InputState::Current().stickX = stick.stickX;
    InputState::Current().stickY = stick.stickY;
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(c.input->moveX, stick.moveX);
    EXPECT_FLOAT_EQ(c.input->moveY, stick.moveY);
  }
  InputState::Current().ReleaseAll();
}

// A component that is not a finite number counts as 0: NaN sideways leaves the plain walk ahead,
// and infinity sideways alone leaves nothing. A stick of 3,4 has length 5 and is cut to length 1,
// so it walks at 2 and not at 10.
TEST_F(CharacterControllerTest, BadInputIsIgnoredSafely) {
  struct Stick {
    const char* name;
    float moveX;
    float moveY;
    float speed;  // expected settled speed
  };
  const Stick sticks[] = {
      {"NaN sideways", kNaN, 1.0f, 2.0f},
      {"infinite sideways only", kInfinity, 0.0f, 0.0f},
      {"longer than 1", 3.0f, 4.0f, 2.0f},
  };
  for (const Stick& stick : sticks) {
    SCOPED_TRACE(stick.name);
    Character c = MakeCharacter();
    c.input->moveX = stick.moveX;
    c.input->moveY = stick.moveY;
    Run(2.0f, 60.0f);
    EXPECT_TRUE(std::isfinite(c.body->position.x) && std::isfinite(c.body->position.z));
    EXPECT_NEAR(c.body->velocity().Length(), stick.speed, 1e-4f);
    engine.Destroy(c.body->object());
    engine.RunFrame(0.0f);
  }

  // A frame of no time moves nothing and reports no velocity; the walk then carries on.
  Character c = MakeCharacter();
  c.input->moveY = 1.0f;
  // Settled at full speed first, so that the frames of no time have a speed they could wrongly
  // report or lose.
  Run(2.0f, 60.0f);
  const Vec3 before = c.body->position;
  for (float dt : {0.0f, -1.0f / 60.0f, kNaN}) {
    engine.RunFrame(dt);
    EXPECT_EQ(c.body->velocity(), Vec3{});
    EXPECT_EQ(c.body->position, before);
  }
  // Back at exactly 2 in a single frame: the frames of no time zeroed the reported velocity but
  // did not make the walk speed up again from rest.
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(c.body->velocity().Length(), 2.0f);

  // Nonsense settings stand the character still instead of breaking it.
  c.controller->moveSpeed = kNaN;
  // moveY is still 1 and the body was walking, so it is the settings that bring it to a stand.
  c.controller->speedChangeRate = kNaN;
  c.controller->gravity = kNaN;
  c.controller->jumpHeight = -1.0f;
  c.input->jump = true;
  Run(0.5f, 60.0f);
  EXPECT_EQ(c.body->velocity(), Vec3{});
  EXPECT_TRUE(std::isfinite(c.body->position.z));
}

TEST_F(CharacterControllerTest, MissingPartIsReportedOnceAndNothingMoves) {
  for (const char* missing : {"CharacterBody", "CharacterInput", "Animator"}) {
    SCOPED_TRACE(missing);
    // Drops the lines of the previous round, so the count below is this character's alone.
    log.Clear();
    CharacterBody* body = nullptr;
    Object* object = nullptr;
    {
      Engine::Batch batch(engine);
      object = &engine.CreateObject("Hero");
      // Compared as strings, because comparing the char pointers would compare addresses. body
      // stays null in the round that leaves it out.
      if (std::string(missing) != "CharacterBody") body = &object->AddComponent<CharacterBody>();
      if (std::string(missing) != "CharacterInput") {
        CharacterInput& input = object->AddComponent<CharacterInput>();
        input.followInputState = false;
        input.moveY = 1.0f;
      }
      if (std::string(missing) != "Animator") object->AddComponent<Animator>();
      object->AddComponent<ThirdPersonController>();
    }
    Run(0.5f, 60.0f);
    // One line after 30 frames: the fault is reported once, not in every frame. This has to be an
    // ASSERT, since the first entry is read next.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    const std::string& line = log.entries()[0].line;
    EXPECT_NE(line.find(missing), std::string::npos) << line;
    EXPECT_NE(line.find("Hero"), std::string::npos) << line;
    if (body != nullptr) {
      EXPECT_EQ(body->position, Vec3{});
    }
    engine.Destroy(*object);
    engine.RunFrame(0.0f);
  }
}

TEST_F(CharacterControllerTest, DestroyedOrHiddenBoxStopsCountingAndIsNeverRead) {
  Character c = MakeCharacter();
  c.input->moveY = 1.0f;
  // A pointer, because a second wall takes its place further down.
  BoxCollider* wall = &MakeBox(Vec3{0.0f, 1.0f, 3.0f}, Vec3{4.0f, 2.0f, 2.0f});
  Run(2.0f, 60.0f);
  const float blockedAt = c.body->position.z;
  EXPECT_NEAR(blockedAt + c.body->radius, 2.0f, 0.002f);

  // Hidden: off the list at once; shown again while the body is inside it, it lets it out.
  wall->object().SetActive(false);
  EXPECT_TRUE(BoxCollider::All(engine).empty());
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_GT(c.body->position.z, blockedAt);
  wall->object().SetActive(true);
  EXPECT_EQ(BoxCollider::All(engine).size(), 1u);
  // Half a frame's walk would not do: the body has to cross the whole box and come out past its
  // far face at z = 4.
  Run(2.0f, 60.0f);
  EXPECT_GT(c.body->position.z, 4.0f);

  engine.Destroy(wall->object());
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(BoxCollider::All(engine).empty());

  // Destroyed early in a frame: it stops counting in that frame and is freed at its end, and
  // the body never reads it again.
  c.body->position = Vec3{};
  wall = &MakeBox(Vec3{0.0f, 1.0f, 3.0f}, Vec3{4.0f, 2.0f, 2.0f});
  Run(2.0f, 60.0f);
  EXPECT_NEAR(c.body->position.z, blockedAt, 0.002f);
  // The event runs inside the next frame, so the wall is destroyed while that frame is under way.
  engine.PostUiEvent([&] { engine.Destroy(wall->object()); });
  engine.RunFrame(1.0f / 60.0f);
  // A full step at walking speed is 2 / 60 = 0.033, so more than 0.02 means the body walked on in
  // the same frame the wall was destroyed.
  EXPECT_GT(c.body->position.z, blockedAt + 0.02f);
  EXPECT_TRUE(BoxCollider::All(engine).empty());
  Run(2.0f, 60.0f);
  EXPECT_GT(c.body->position.z, 4.0f);

  // Another engine's boxes are not in this world, and leave no trace once it is gone.
  {
    Engine other;
    // In this engine the box would have its near face 1 ahead of the body and stop it there. Two
    // seconds of walking cover about 4, so getting more than 3 further shows it was not met.
    MakeBox(Vec3{0.0f, 1.0f, c.body->position.z + 2.0f}, Vec3{4.0f, 2.0f, 2.0f}, &other);
    EXPECT_EQ(BoxCollider::All(other).size(), 1u);
    const float z = c.body->position.z;
    Run(2.0f, 60.0f);
    EXPECT_GT(c.body->position.z, z + 3.0f);
  }
  // A box disabled by itself, and one on a copied template, are not live either.
  BoxCollider& disabled = MakeBox(Vec3{0.0f, 1.0f, 100.0f}, Vec3{1.0f, 1.0f, 1.0f});
  disabled.SetEnabled(false);
  Object& tree = engine.CreateTemplate("Crate");
  tree.AddComponent<BoxCollider>();
  EXPECT_TRUE(BoxCollider::All(engine).empty());
  // The copy made from the template is live although the template is not. The count of 1 is the
  // copy alone, as the disabled box stays off the list.
  Object* crate = engine.Instantiate(tree, engine.CreateObject("Crates"));
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(BoxCollider::All(engine).size(), 1u);
}

// Goes through the named fields, as text. Position and input can be written that way; velocity is
// a result of the movement, so writing to it must leave it as it was.
TEST_F(CharacterControllerTest, ToolsReadTheMeasuredStateButCannotSetIt) {
  Character c = MakeCharacter();
  const ComponentType& bodyType = c.body->type();
  std::string error;
  ASSERT_NE(bodyType.FindField("position"), nullptr);
  ASSERT_TRUE(bodyType.FindField("position")->set(*c.body, "1,0,-3", error)) << error;
  EXPECT_EQ(c.body->position, (Vec3{1.0f, 0.0f, -3.0f}));
  ASSERT_NE(c.input->type().FindField("moveY"), nullptr);
  ASSERT_TRUE(c.input->type().FindField("moveY")->set(*c.input, "1", error)) << error;
  Run(2.0f, 60.0f);

  const FieldInfo* velocity = bodyType.FindField("velocity");
  ASSERT_NE(velocity, nullptr);
  // The text has no rounding noise only because the speed settles at exactly 2 and the sideways
  // part is exactly 0.
  EXPECT_EQ(velocity->get(*c.body), "0,0,2");
  velocity->set(*c.body, "9,9,9", error);
  EXPECT_EQ(c.body->velocity(), (Vec3{0.0f, 0.0f, 2.0f}));
  const FieldInfo* speed = c.animator->type().FindField("Speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->get(*c.animator), "2");
  const FieldInfo* grounded = c.controller->type().FindField("grounded");
  ASSERT_NE(grounded, nullptr);
  EXPECT_EQ(grounded->get(*c.controller), "true");
  // Tools find these settings by name, so renaming one in the controller breaks them without a
  // compile error.
  for (const char* name : {"moveSpeed", "sprintSpeed", "jumpHeight", "gravity", "cameraYaw"})
    EXPECT_NE(c.controller->type().FindField(name), nullptr) << name;
}

}  // namespace
}  // namespace larivex
