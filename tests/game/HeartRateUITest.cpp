// The heart rate's target from movement and vitals, its easing, the beat and the colour.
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

TEST_F(HeartRateTest, ColourFollowsTheEasedRateAcrossItsThresholds) {
  const Colour warning = heart->warningColor;
  TargetWith({0.0f, 0.0f, 2.0f}, 100.0f, 80.0f);  // 85 exactly, and a 0.5 s frame
  ExpectColour(heart->heartIcon->colour(), warning);
  TargetWith({0.0f, 0.0f, 0.0f}, 100.0f, 35.0f);  // 90
  ExpectColour(heart->heartIcon->colour(), warning);
  TargetWith({0.0f, 0.0f, 5.0f}, 100.0f, 80.0f);  // 115
  ExpectColour(heart->heartIcon->colour(), heart->dangerColor);
  TargetWith({0.0f, 0.0f, 0.0f}, 100.0f, 80.0f);  // 70
  ExpectColour(heart->heartIcon->colour(), heart->normalColor);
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
