// Movement effects on the vitals and the walk check, judged from the character's readings:
// the grounded flag, the body's velocity, the sprint input and the animator's "Speed".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Player/PlayerActivityTracker.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "platform/character/BoxCollider.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Which vital each change notification reports, in the order they came: the one vital that
// differs from the previous notification ("none" when none moved, e.g. at a bound).
class ChangeRecorder {
 public:
  // The starting values are read at construction, so the first notification is measured from that
  // state. last_ can call Read() in its initializer only because vitals_ is declared above it. The
  // callback holds this, so the recorder must stay in place for as long as the vitals may still
  // notify.
  explicit ChangeRecorder(PlayerVitals& vitals) : vitals_(vitals), last_(Read()) {
    vitals.OnVitalsChanged.Subscribe([this] { Record(); });
  }
  const std::vector<std::string>& changes() const { return changes_; }

 private:
  // The order here must match kNames in Record(), which pairs each value with its name by index.
  std::vector<float> Read() const {
    return {vitals_.calories, vitals_.bloodSugar, vitals_.stamina, vitals_.consistency};
  }
  void Record() {
    static const char* const kNames[] = {"calories", "bloodSugar", "stamina", "consistency"};
    const std::vector<float> now = Read();
    std::string changed;
    for (int i = 0; i < 4; ++i) {
      if (now[i] == last_[i]) continue;
      // Two vitals moved within one notification would come out joined, as "calories+stamina". A
      // match with single names therefore also shows that a notification carried one change.
      if (!changed.empty()) changed += "+";
      changed += kNames[i];
    }
    changes_.push_back(changed.empty() ? "none" : changed);
    // A value written straight into a field raises no notification, so it would be counted
    // together with the next one that comes.
    last_ = now;
  }

  PlayerVitals& vitals_;
  std::vector<float> last_;
  std::vector<std::string> changes_;
};

std::vector<std::string> Errors(const CaptureLogSink& log) {
  std::vector<std::string> errors;
  for (const LogEntry& entry : log.entries())
    if (entry.level == LogLevel::Error) errors.push_back(entry.line);
  return errors;
}

// The same list of changes, frames times over.
std::vector<std::string> Repeated(const std::vector<std::string>& frame, int frames) {
  std::vector<std::string> all;
  for (int i = 0; i < frames; ++i) all.insert(all.end(), frame.begin(), frame.end());
  return all;
}

class TrackerTest : public ::testing::Test {
 protected:
  TrackerTest() {
    // Both instances are static and outlive a single test, so they are emptied before this
    // fixture's own components are added.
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
    // Far above the seconds that any test here walks, ten at the most, so the quest never
    // completes and no completion line or reward mixes with the compared values.
    walk.targetValue = 1000.0f;
    manager->AddQuest(&walk);
  }

  // Stands the character on the ground, then freezes the controller so a test can set the
  // readings themselves: the velocity through a move of the body, "Speed" on the animator.
  void FreezeOnGround(Vec3 velocity, float animatorSpeed) {
    // The tracker sits out the settling frame, so the vitals still hold their defaults when a test
    // starts to measure. In that frame the controller finds the ground.
    tracker->SetEnabled(false);
    engine.RunFrame(kFrame);
    tracker->SetEnabled(true);
    // A failed ASSERT returns from this helper only; the calling test would still go on.
    ASSERT_TRUE(controller->grounded());
    // The controller goes off before the readings are written, so that no later update of it
    // replaces them. The tests then rely on grounded() keeping the value it had.
    controller->SetEnabled(false);
    body->Move(velocity, kFrame);
    animator->SetFloat("Speed", animatorSpeed);
  }

  // Members are built in this order and destroyed in reverse, so the sink is there before the
  // engine and outlives it. The raw pointers below own nothing; the engine holds the objects.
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

// Ten seconds show the walking rates per second: calories fall by 1.5 (1800 to 1785), blood sugar
// rises by 0.2 (100 to 102), stamina falls by 2 (80 to 60) and consistency rises by 0.05 (50 to
// 50.5).
TEST_F(TrackerTest, WalkingTenSecondsFromTheDefaults) {
  // The real controller walks from rest in frames of 0.2 s; the body moves from the first.
  input->moveY = 1.0f;
  ChangeRecorder recorder(*vitals);
  for (int i = 0; i < 50; ++i) engine.RunFrame(0.2f);
  // Per-frame float sums of the walking rates stay within a hundredth of the exact values.
  EXPECT_NEAR(vitals->calories, 1785.0f, 0.01f);
  EXPECT_NEAR(vitals->bloodSugar, 102.0f, 0.01f);
  EXPECT_NEAR(vitals->stamina, 60.0f, 0.01f);
  EXPECT_NEAR(vitals->consistency, 50.5f, 0.01f);
  // Each frame notifies four times, once for each vital and in this order, which makes 200
  // entries.
  EXPECT_EQ(recorder.changes(), Repeated({"calories", "bloodSugar", "stamina", "consistency"}, 50));
  EXPECT_NEAR(manager->activeQuests[0]->currentProgress, 10.0f, 1e-4f);
}

TEST_F(TrackerTest, PressedAgainstAWallForAMinuteTheStudentStands) {
  // The body touches the wall's face and the stick pushes it on for a minute.
  {
    Engine::Batch batch(engine);
    BoxCollider& wall = engine.CreateObject("Wall").AddComponent<BoxCollider>();
    // The wall is 2 deep and centred at radius + 1, so its near face lies at z = radius, where a
    // body of that radius standing at the origin ends.
    wall.center = Vec3{0.0f, 1.0f, body->radius + 1.0f};
    wall.size = Vec3{10.0f, 2.0f, 2.0f};
  }
  vitals->stamina = 20.0f;
  input->moveY = 1.0f;
  ChangeRecorder recorder(*vitals);
  log.Clear();
  for (int i = 0; i < 50; ++i) engine.RunFrame(0.2f);
  // Ten seconds at 3 a second lift stamina from 20 to 50.
  EXPECT_NEAR(vitals->stamina, 50.0f, 1e-3f) << "regenerates at the standing rate";
  for (int i = 0; i < 250; ++i) engine.RunFrame(0.2f);
  EXPECT_EQ(body->position, Vec3{});
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
  EXPECT_EQ(manager->activeQuests[0]->currentProgress, 0.0f);
  EXPECT_EQ(log.Count("QuestTrigger: Walk"), 0);
  EXPECT_EQ(vitals->calories, 1800.0f);
  EXPECT_EQ(vitals->bloodSugar, 100.0f);
  EXPECT_EQ(vitals->consistency, 50.0f);
  EXPECT_EQ(vitals->stamina, 100.0f);
  // One change a frame: stamina's, until it reaches its bound in the 134th.
  std::vector<std::string> expected = Repeated({"stamina"}, 134);
  const std::vector<std::string> atTheBound = Repeated({"none"}, 166);
  expected.insert(expected.end(), atTheBound.begin(), atTheBound.end());
  EXPECT_EQ(recorder.changes(), expected);
}

TEST_F(TrackerTest, MovingThresholdIsStrictAndCountsTheVerticalPart) {
  // The limit is 0.1 and lies on the standing side: 0.1 stands, 0.11 moves, and 0.2 straight up
  // moves as well. "Speed" stays at 0 on the animator throughout, so the vitals are seen to follow
  // the body's velocity and not that reading.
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
    // The same character serves all cases, so both values are set afresh; otherwise each case
    // would start from the result of the last.
    vitals->stamina = 50.0f;
    vitals->calories = 1800.0f;
    body->Move(c.velocity, kFrame);
    engine.RunFrame(0.5f);
    if (c.moving) {
      // Half a second of walking takes 1 from stamina and 0.75 from calories. Standing for the
      // same time gives 1.5 stamina and leaves calories alone.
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
  // Stamina stays at its lower bound instead of regenerating, and the other sprint rates still
  // apply in full for the second: calories -4, blood sugar +0.6, consistency +0.1. Starting from
  // 0, this check cannot show how fast a sprint drains stamina.
  EXPECT_FLOAT_EQ(vitals->stamina, 0.0f);
  EXPECT_FLOAT_EQ(vitals->calories, 1796.0f);
  EXPECT_FLOAT_EQ(vitals->bloodSugar, 100.6f);
  EXPECT_FLOAT_EQ(vitals->consistency, 50.1f);
}

TEST_F(TrackerTest, StandingRestoresStaminaOnlyUpToTheBound) {
  FreezeOnGround({0.0f, 0.0f, 0.0f}, 0.0f);
  vitals->stamina = 99.0f;
  // A second of standing would give 99 + 3 = 102; the bound cuts it to 100.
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
  // The body is off the ground and still fast enough to count as walking, so the next frame can
  // tell the two rules apart.
  ASSERT_GT(body->velocity().Length(), 1.0f);
  // Read after the take-off frame, so exactly one airborne frame lies between the two readings.
  // One second of walking has left stamina well below 100, with room to regenerate.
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
  // A quarter second has an exact float form, so the progress can be compared with EXPECT_EQ and
  // prints as 0.25. The body's velocity is still zero: the walk check goes by the animator's
  // "Speed" alone.
  engine.RunFrame(0.25f);
  const std::vector<std::string> lines = log.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "QuestTrigger: Walk");
  EXPECT_EQ(lines[1], "QuestManager: WalkTime +0.25");
  EXPECT_EQ(lines[2], "Quest [Jalan] Progress: 0.25/1000");
  EXPECT_EQ(lines[3], "PLAYER WALKING → QUEST TRIGGERED");
  EXPECT_EQ(manager->activeQuests[0]->currentProgress, 0.25f);
}

TEST_F(TrackerTest, MissingQuestTriggerIsReportedOnceWhileWalking) {
  FreezeOnGround({0.0f, 0.0f, 2.0f}, 2.0f);
  // Emptied only after the fixture has set it, so the tracker meets the gap while it is already
  // running. Five walking frames give one error but five of the tracker's own lines, and calories
  // still fall by 1.5 in the second.
  QuestTrigger::Instance = nullptr;
  log.Clear();
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.2f);
  const std::vector<std::string> errors = Errors(log);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("add a QuestTrigger"), std::string::npos) << errors[0];
  EXPECT_EQ(log.Count("PLAYER WALKING → QUEST TRIGGERED"), 5);
  EXPECT_NEAR(vitals->calories, 1798.5f, 1e-3f) << "the body still walks";
}

TEST(TrackerWiring, MissingReferencesAreReportedOnceAndChangeNothing) {
  CaptureLogSink log;
  Engine engine;
  PlayerVitals& vitals = engine.CreateObject("Player").AddComponent<PlayerVitals>();
  PlayerActivityTracker& tracker =
      engine.CreateObject("Tracker").AddComponent<PlayerActivityTracker>();
  // Only the vitals are set; the controller reference stays empty. Stamina must keep its default
  // of 80, so the tracker neither drains nor regenerates it, and the second frame adds no further
  // error.
  tracker.vitals = &vitals;
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_EQ(Errors(log).size(), 1u);
  EXPECT_EQ(vitals.stamina, 80.0f);
}

}  // namespace
}  // namespace larivex
