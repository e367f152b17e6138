// Movement effects on the vitals and the walk check, judged from the character's readings:
// the grounded flag, the body's velocity, the sprint input and the animator's "Speed".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Player/PlayerActivityTracker.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TrackerTest : public ::testing::Test {
 protected:
  TrackerTest() {
    QuestManager::Instance = nullptr;
    QuestTrigger::Instance = nullptr;
    Engine::Batch batch(engine);
    Object& systems = engine.CreateObject("Systems");
    manager = &systems.AddComponent<QuestManager>();
    systems.AddComponent<QuestTrigger>();
    Object& player = engine.CreateObject("Player");
    body = &player.AddComponent<CharacterBody>();
    input = &player.AddComponent<CharacterInput>();
    input->followInputState = false;
    animator = &player.AddComponent<Animator>();
    controller = &player.AddComponent<ThirdPersonController>();
    vitals = &player.AddComponent<PlayerVitals>();
    tracker = &player.AddComponent<PlayerActivityTracker>();
    tracker->controller = controller;
    tracker->vitals = vitals;
    manager->vitals = vitals;
    walk.questTitle = "Jalan";
    walk.goalType = QuestGoalType::WalkTime;
    walk.targetValue = 1000.0f;
    manager->AddQuest(&walk);
  }

  // Stands the character on the ground, then freezes the controller so a test can set the
  // readings themselves: the velocity through a move of the body, "Speed" on the animator.
  void FreezeOnGround(Vec3 velocity, float animatorSpeed) {
    engine.RunFrame(kFrame);
    ASSERT_TRUE(controller->grounded());
    controller->SetEnabled(false);
    body->Move(velocity, kFrame);
    animator->SetFloat("Speed", animatorSpeed);
  }

  CaptureLogSink log;
  Engine engine;
  QuestData walk;
  QuestManager* manager = nullptr;
  CharacterBody* body = nullptr;
  CharacterInput* input = nullptr;
  Animator* animator = nullptr;
  ThirdPersonController* controller = nullptr;
  PlayerVitals* vitals = nullptr;
  PlayerActivityTracker* tracker = nullptr;
};

TEST_F(TrackerTest, WalkingTenSecondsFromTheDefaults) {
  input->moveY = 1.0f;
  int notifications = 0;
  vitals->OnVitalsChanged.Subscribe([&] { ++notifications; });
  for (int i = 0; i < 600; ++i) engine.RunFrame(kFrame);
  EXPECT_NEAR(vitals->calories, 1785.0f, 0.5f);
  EXPECT_NEAR(vitals->bloodSugar, 102.0f, 0.5f);
  EXPECT_NEAR(vitals->stamina, 60.0f, 0.5f);
  EXPECT_NEAR(vitals->consistency, 50.5f, 0.5f);
  // Four changes a moving frame, one a still one; only the first frames are still.
  EXPECT_GT(notifications, 4 * 590);
  EXPECT_NEAR(manager->activeQuests[0]->currentProgress, 10.0f, 0.1f);
}

TEST_F(TrackerTest, MovingThresholdIsStrictAndCountsTheVerticalPart) {
  struct Case {
    Vec3 velocity;
    bool moving;
  } const cases[] = {
      {{0.1f, 0.0f, 0.0f}, false},
      {{0.0f, 0.0f, 0.11f}, true},
      {{0.0f, 0.2f, 0.0f}, true},
      {{0.0f, 0.0f, 0.0f}, false},
  };
  FreezeOnGround({0.0f, 0.0f, 0.0f}, 0.0f);
  for (const Case& c : cases) {
    vitals->stamina = 50.0f;
    vitals->calories = 1800.0f;
    body->Move(c.velocity, kFrame);
    engine.RunFrame(0.5f);
    if (c.moving) {
      EXPECT_FLOAT_EQ(vitals->stamina, 49.0f) << c.velocity.x << "," << c.velocity.y;
      EXPECT_FLOAT_EQ(vitals->calories, 1799.25f);
    } else {
      EXPECT_FLOAT_EQ(vitals->stamina, 51.5f) << c.velocity.x << "," << c.velocity.y;
      EXPECT_FLOAT_EQ(vitals->calories, 1800.0f);
    }
  }
}

TEST_F(TrackerTest, SprintRatesAndNoLimitAtZeroStamina) {
  FreezeOnGround({0.0f, 0.0f, 5.0f}, 5.0f);
  input->sprint = true;
  vitals->stamina = 0.0f;
  engine.RunFrame(1.0f);
  EXPECT_FLOAT_EQ(vitals->stamina, 0.0f);
  EXPECT_FLOAT_EQ(vitals->calories, 1796.0f);
  EXPECT_FLOAT_EQ(vitals->bloodSugar, 100.6f);
  EXPECT_FLOAT_EQ(vitals->consistency, 50.1f);
}

TEST_F(TrackerTest, StandingRestoresStaminaOnlyUpToTheBound) {
  FreezeOnGround({0.0f, 0.0f, 0.0f}, 0.0f);
  vitals->stamina = 99.0f;
  engine.RunFrame(1.0f);
  EXPECT_EQ(vitals->stamina, 100.0f);
  EXPECT_EQ(vitals->calories, 1800.0f);
  EXPECT_EQ(vitals->bloodSugar, 100.0f);
  EXPECT_EQ(vitals->consistency, 50.0f);
}

TEST_F(TrackerTest, AirborneFramesRegenerateWhateverTheSpeed) {
  input->moveY = 1.0f;
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);
  input->jump = true;
  engine.RunFrame(kFrame);
  ASSERT_FALSE(controller->grounded());
  ASSERT_GT(body->velocity().Length(), 1.0f);
  const float stamina = vitals->stamina;
  const float calories = vitals->calories;
  engine.RunFrame(kFrame);
  ASSERT_FALSE(controller->grounded());
  EXPECT_FLOAT_EQ(vitals->stamina, stamina + 3.0f * kFrame);
  EXPECT_EQ(vitals->calories, calories);
}

TEST_F(TrackerTest, WalkCheckIsStrictAndLogsTriggerBeforeItsOwnLine) {
  FreezeOnGround({0.0f, 0.0f, 0.0f}, 0.1f);
  log.Clear();
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Count("QuestTrigger: Walk"), 0);
  EXPECT_EQ(manager->activeQuests[0]->currentProgress, 0.0f);

  animator->SetFloat("Speed", 0.11f);
  engine.RunFrame(0.25f);
  const std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "QuestTrigger: Walk");
  EXPECT_EQ(lines[1], "QuestManager: WalkTime +0.25");
  EXPECT_EQ(lines[2], "Quest [Jalan] Progress: 0.25/1000");
  EXPECT_EQ(lines[3], "PLAYER WALKING → QUEST TRIGGERED");
  EXPECT_EQ(manager->activeQuests[0]->currentProgress, 0.25f);
}

TEST(TrackerWiring, MissingReferencesAreReportedOnceAndChangeNothing) {
  CaptureLogSink log;
  Engine engine;
  PlayerVitals& vitals = engine.CreateObject("Player").AddComponent<PlayerVitals>();
  PlayerActivityTracker& tracker =
      engine.CreateObject("Tracker").AddComponent<PlayerActivityTracker>();
  tracker.vitals = &vitals;
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  int errors = 0;
  for (const LogEntry& entry : log.entries()) errors += entry.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(vitals.stamina, 80.0f);
}

}  // namespace
}  // namespace larivex
