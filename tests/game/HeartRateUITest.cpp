// The heart rate's target from movement and vitals, its easing, the beat, the colour and the
// rounded number, frame by frame in frames short enough not to finish an easing at once.
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/Player/HeartRateUI.h"
#include "platform/character/Animator.h"
#include "platform/character/CharacterInput.h"
#include "platform/core/Engine.h"

namespace larivex {
namespace {

void ExpectColour(const Colour& found, const Colour& expected) {
  EXPECT_NEAR(found.r, expected.r, 1e-6f);
  EXPECT_NEAR(found.g, expected.g, 1e-6f);
  EXPECT_NEAR(found.b, expected.b, 1e-6f);
  EXPECT_NEAR(found.a, expected.a, 1e-6f);
}

class HeartRateTest : public ::testing::Test {
 protected:
  HeartRateTest() {
    Engine::Batch batch(engine);
    Object& player = engine.CreateObject("Player");
    body = &player.AddComponent<CharacterBody>();
    player.AddComponent<CharacterInput>().followInputState = false;
    player.AddComponent<Animator>();
    controller = &player.AddComponent<ThirdPersonController>();
    controller->SetEnabled(false);  // the test moves the body itself
    vitals = &player.AddComponent<PlayerVitals>();
    Object& panel = engine.CreateObject("HeartRate");
    heart = &panel.AddComponent<HeartRateUI>();
    heart->player = vitals;
    heart->controller = controller;
    heart->heartIcon = &panel.CreateChild("Icon").AddComponent<Image>();
    heart->heartRateText = &panel.CreateChild("Text").AddComponent<Text>();
  }
  // One frame long enough (0.5 s) to put the rate straight on its target.
  float TargetWith(Vec3 velocity, float bloodSugar, float stamina) {
    body->Move(velocity, 0.1f);
    vitals->bloodSugar = bloodSugar;
    vitals->stamina = stamina;
    engine.RunFrame(0.5f);
    return heart->bpm();
  }

  Engine engine;
  CharacterBody* body = nullptr;
  ThirdPersonController* controller = nullptr;
  PlayerVitals* vitals = nullptr;
  HeartRateUI* heart = nullptr;
};

TEST_F(HeartRateTest, TargetAddsStrictlyAboveEachThreshold) {
  struct Case {
    Vec3 velocity;
    float bloodSugar;
    float stamina;
    float target;
  } const cases[] = {
      {{0.0f, 0.0f, 0.0f}, 100.0f, 80.0f, 70.0f},   {{0.1f, 0.0f, 0.0f}, 130.0f, 40.0f, 70.0f},
      {{0.0f, 0.0f, 2.0f}, 100.0f, 80.0f, 85.0f},   {{0.0f, 0.0f, 2.5f}, 100.0f, 80.0f, 85.0f},
      {{0.0f, 0.0f, 2.51f}, 100.0f, 80.0f, 115.0f}, {{0.0f, 0.0f, 5.335f}, 131.0f, 39.0f, 150.0f},
      {{0.0f, 3.0f, 0.0f}, 100.0f, 80.0f, 115.0f},  {{0.0f, 0.0f, 0.0f}, 130.5f, 80.0f, 85.0f},
      {{0.0f, 0.0f, 0.0f}, 100.0f, 39.9f, 90.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(TargetWith(c.velocity, c.bloodSugar, c.stamina), c.target)
        << c.velocity.x << "," << c.velocity.y << "," << c.velocity.z << " sugar " << c.bloodSugar
        << " stamina " << c.stamina;
  }
}

TEST_F(HeartRateTest, EasesFromSeventyTwoTowardSeventy) {
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(heart->heartRateText->text(), "72 bpm");
  for (int i = 0; i < 600; ++i) engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(heart->heartRateText->text(), "70 bpm");
  EXPECT_NEAR(heart->bpm(), 70.0f, 0.01f);
}

TEST_F(HeartRateTest, ColourBandsStartAtTheirThresholds) {
  // Frames of 0.5 s put the rate on its target and the colour on the band's colour.
  struct Case {
    Vec3 velocity;
    float bloodSugar;
    float stamina;
    float rate;
    Colour colour;
  } const cases[] = {
      {{0.0f, 0.0f, 2.0f}, 100.0f, 80.0f, 85.0f, heart->warningColor},
      {{0.0f, 0.0f, 2.0f}, 131.0f, 80.0f, 100.0f, heart->warningColor},
      {{0.0f, 0.0f, 2.0f}, 100.0f, 35.0f, 105.0f, heart->dangerColor},
      {{0.0f, 0.0f, 5.0f}, 100.0f, 80.0f, 115.0f, heart->dangerColor},
      {{0.0f, 0.0f, 0.0f}, 100.0f, 80.0f, 70.0f, heart->normalColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " bpm");
    ASSERT_EQ(TargetWith(c.velocity, c.bloodSugar, c.stamina), c.rate);
    ExpectColour(heart->heartIcon->colour(), c.colour);
  }
}

TEST_F(HeartRateTest, RateAndBeatFollowEachFrameOfTwoTenths) {
  // Standing: the rate closes 2·0.2 of its gap to 70 a frame, and the beat's phase grows by
  // bpm/60·dt radians, the angle itself.
  struct Frame {
    float bpm;
    float pulse;  // radians
    const char* text;
  } const frames[] = {
      {71.2f, 71.2f / 60.0f * 0.2f, "71 bpm"},
      {70.72f, (71.2f + 70.72f) / 60.0f * 0.2f, "71 bpm"},
      {70.432f, (71.2f + 70.72f + 70.432f) / 60.0f * 0.2f, "70 bpm"},
  };
  for (const Frame& frame : frames) {
    engine.RunFrame(0.2f);
    EXPECT_NEAR(heart->bpm(), frame.bpm, 1e-4f);
    EXPECT_NEAR(heart->heartIcon->object().localScale().x, 1.0f + 0.12f * std::sin(frame.pulse),
                1e-5f);
    EXPECT_EQ(heart->heartRateText->text(), frame.text);
  }
}

TEST_F(HeartRateTest, ColourEasesTowardTheColourOfTheCurrentRate) {
  // Sprinting: the target is 115 at once and the rate after k frames is 115 − 43·0.8^k, but
  // the colour follows that rate across 85 and 105, closing 5·0.1 of its gap a frame from the
  // scene's white.
  const Colour white = heart->normalColor;
  const Colour yellow = heart->warningColor;
  const auto toward = [](Colour from, Colour to, float part) {
    return Colour{from.r + (to.r - from.r) * part, from.g + (to.g - from.g) * part,
                  from.b + (to.b - from.b) * part, from.a + (to.a - from.a) * part};
  };
  struct Frame {
    float bpm;
    Colour colour;
  } const frames[] = {
      {80.6f, white},  // still below 85: the colour stays normal
      {87.48f, toward(white, yellow, 0.5f)},
      {92.984f, toward(white, yellow, 0.75f)},
      {97.3872f, toward(white, yellow, 0.875f)},
      {100.90976f, toward(white, yellow, 0.9375f)},
      {103.727808f, toward(white, yellow, 0.96875f)},
      {105.9822464f, toward(toward(white, yellow, 0.96875f), heart->dangerColor, 0.5f)},
  };
  body->Move(Vec3{0.0f, 0.0f, 5.0f}, 0.1f);
  for (const Frame& frame : frames) {
    SCOPED_TRACE(testing::Message() << frame.bpm << " bpm");
    engine.RunFrame(0.1f);
    EXPECT_NEAR(heart->bpm(), frame.bpm, 1e-3f);
    ExpectColour(heart->heartIcon->colour(), frame.colour);
  }
}

TEST_F(HeartRateTest, DisplayRoundsHalvesToEven) {
  // Walking toward 85 from 72, in frames that land the rate on halves exactly.
  body->Move(Vec3{0.0f, 0.0f, 2.0f}, 0.1f);
  struct Frame {
    float dt;
    float bpm;
    const char* text;
  } const frames[] = {
      {0.5f / 26.0f, 72.5f, "72 bpm"},  // 72 + 13·(2·dt)
      {0.04f, 73.5f, "74 bpm"},         // 72.5 + 12.5·(2·dt)
  };
  for (const Frame& frame : frames) {
    engine.RunFrame(frame.dt);
    ASSERT_EQ(heart->bpm(), frame.bpm);
    EXPECT_EQ(heart->heartRateText->text(), frame.text);
  }
}

TEST_F(HeartRateTest, IconBeatsWithinItsScaleRange) {
  float smallest = 2.0f, largest = 0.0f;
  for (int i = 0; i < 60 * 12; ++i) {
    engine.RunFrame(1.0f / 60.0f);
    const float s = heart->heartIcon->object().localScale().x;
    smallest = std::min(smallest, s);
    largest = std::max(largest, s);
  }
  // About two beats of 2π·60/bpm seconds: the whole swell and shrink is seen.
  EXPECT_NEAR(largest, 1.12f, 0.002f);
  EXPECT_NEAR(smallest, 0.88f, 0.002f);
}

}  // namespace
}  // namespace larivex
