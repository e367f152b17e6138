// The quest triggers: which goal type and amount each passes, the walk line before the
// manager's, the single-instance rule, and a trigger with no manager to feed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Quest/QuestData.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace larivex {
namespace {

// Builds a scene with one trigger, one manager and five quests, then calls the trigger and reads
// the outcome in two places: the captured log and the progress of the manager's quests. The static
// Instance pointers are shared between tests, so they are reset before the objects exist. A
// trigger call reaches the quests at once; frames are run only where a destroyed object has to be
// gone. The quests are added by pointer into records, so that vector must stay unchanged
// afterwards.
class QuestTriggerTest : public ::testing::Test {
 protected:
  QuestTriggerTest() {
    QuestManager::Instance = nullptr;
    QuestTrigger::Instance = nullptr;
    // The order has to match the numeric values of the enum, because progress() uses the value as
    // an index into activeQuests: the type with value 2 must be the third quest added.
    const QuestGoalType types[] = {
        QuestGoalType::WalkTime, QuestGoalType::BurnCalories, QuestGoalType::MaintainBloodSugar,
        QuestGoalType::FinishDayWithStamina, QuestGoalType::AvoidSugarSpike};
    for (QuestGoalType type : types) {
      QuestData record;
      record.questTitle = std::string(EnumName(type));
      record.goalType = type;
      record.targetValue = 100.0f;
      records.push_back(record);
    }
    // The trigger is created while there is no manager yet, so it has to find the manager later
    // than its own creation.
    trigger = &engine.CreateObject("Triggers").AddComponent<QuestTrigger>();
    manager = &engine.CreateObject("Quests").AddComponent<QuestManager>();
    manager->vitals = &engine.CreateObject("Player").AddComponent<PlayerVitals>();
    // A separate loop, because a push_back that grows the vector moves the earlier records, and
    // addresses taken before that would dangle.
    for (const QuestData& record : records) manager->AddQuest(&record);
  }
  // Needs a living manager and one of the five types set up above, as the index is not checked.
  // Quests added later go to the back and leave these positions alone.
  float progress(QuestGoalType type) const {
    return manager->activeQuests[static_cast<int>(type)]->currentProgress;
  }

  // Declared before the engine, so the sink exists before the first object is created and is still
  // there while the engine is torn down.
  CaptureLogSink log;
  Engine engine;
  std::vector<QuestData> records;
  QuestTrigger* trigger = nullptr;
  QuestManager* manager = nullptr;
};

TEST_F(QuestTriggerTest, EachTriggerPassesItsGoalTypeAndAmountOnly) {
  struct Case {
    const char* name;
    std::function<void(QuestTrigger&)> call;
    QuestGoalType type;
    float progress;
    std::vector<std::string> lines;
  } const cases[] = {
      {"walk",
       [](QuestTrigger& t) { t.TriggerWalk(0.5f); },
       QuestGoalType::WalkTime,
       0.5f,
       {"QuestTrigger: Walk", "QuestManager: WalkTime +0.5", "Quest [WalkTime] Progress: 0.5/100"}},
      {"burn",
       [](QuestTrigger& t) { t.TriggerBurnCalories(37.5f); },
       QuestGoalType::BurnCalories,
       37.5f,
       {"QuestManager: BurnCalories +37.5", "Quest [BurnCalories] Progress: 37.5/100"}},
      {"sugar",
       [](QuestTrigger& t) { t.TriggerMaintainSugar(0.02f); },
       QuestGoalType::MaintainBloodSugar,
       0.02f,
       {"QuestManager: MaintainBloodSugar +0.02", "Quest [MaintainBloodSugar] Progress: 0.02/100"}},
      {"day",
       [](QuestTrigger& t) { t.TriggerFinishDay(); },
       QuestGoalType::FinishDayWithStamina,
       1.0f,
       {"QuestManager: FinishDayWithStamina +1", "Quest [FinishDayWithStamina] Progress: 1/100"}},
      {"spike",
       [](QuestTrigger& t) { t.TriggerAvoidSugarSpikeFail(); },
       QuestGoalType::AvoidSugarSpike,
       -999.0f,
       {"QuestManager: AvoidSugarSpike +-999", "Quest [AvoidSugarSpike] Progress: -999/100"}},
  };
  for (const Case& c : cases) {
    // Progress adds up across cases, so each starts from zero. This also allows the exact
    // comparison below: 0 + 0.02f is exactly 0.02f, while adding to an earlier amount could round.
    for (auto& quest : manager->activeQuests) quest->currentProgress = 0.0f;
    log.Clear();
    c.call(*QuestTrigger::Instance);
    EXPECT_EQ(log.Lines(), c.lines) << c.name;
    // Looks at the goals that were not fed as well: after the burn case BurnCalories reads 37.5
    // and the other four read 0. The spike case shows that progress is not held at zero but goes
    // down to -999.
    for (int type = 0; type < 5; ++type) {
      const float expected = type == static_cast<int>(c.type) ? c.progress : 0.0f;
      EXPECT_EQ(progress(static_cast<QuestGoalType>(type)), expected) << c.name << " " << type;
    }
  }
}

TEST_F(QuestTriggerTest, FinishingTheDayTwiceAddsTwo) {
  trigger->TriggerFinishDay();
  trigger->TriggerFinishDay();
  EXPECT_EQ(progress(QuestGoalType::FinishDayWithStamina), 2.0f);
  EXPECT_EQ(log.Count("QuestManager: FinishDayWithStamina +1"), 2);
}

TEST_F(QuestTriggerTest, WalkingNoTimeStillRunsTheCompletionTest) {
  // targetValue keeps its default, which the 0/0 in the expected log shows to be 0. Adding 0 then
  // gives 0 of 0, which counts as reached.
  QuestData instant;
  instant.questTitle = "Langkah";
  instant.goalType = QuestGoalType::WalkTime;
  manager->AddQuest(&instant);
  trigger->TriggerWalk(0.0f);
  EXPECT_TRUE(manager->activeQuests.back()->completed);
  // The fixture's own walk quest comes first in the list and stays open at 0/100. The log was not
  // cleared before, so adding quests must not have logged anything.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "QuestTrigger: Walk", "QuestManager: WalkTime +0",
                             "Quest [WalkTime] Progress: 0/100", "Quest [Langkah] Progress: 0/0",
                             "Quest Completed: Langkah"}));
}

TEST_F(QuestTriggerTest, SecondTriggerRemovesItsWholeObject) {
  Object& second = engine.CreateObject("More");
  // A second component on the object, to show that more than the extra trigger goes away.
  second.AddComponent<Text>();
  second.AddComponent<QuestTrigger>();
  // The plain reference dangles once the frame has removed the object; the Ref can still be tested
  // and then reads false.
  Ref<Object> secondRef(second);
  EXPECT_EQ(QuestTrigger::Instance.get(), trigger);
  engine.RunFrame(0.1f);
  EXPECT_FALSE(secondRef);
  QuestTrigger::Instance->TriggerFinishDay();
  EXPECT_EQ(progress(QuestGoalType::FinishDayWithStamina), 1.0f);
}

TEST_F(QuestTriggerTest, DestroyedTriggerCountsAsNone) {
  engine.Destroy(trigger->object());
  engine.RunFrame(0.1f);
  // If Instance still counted as set here, the next trigger would be treated as a second one and
  // removed with its object.
  EXPECT_FALSE(QuestTrigger::Instance);
  QuestTrigger& next = engine.CreateObject("Next").AddComponent<QuestTrigger>();
  EXPECT_EQ(QuestTrigger::Instance.get(), &next);
}

TEST_F(QuestTriggerTest, WithoutAManagerEachCallLogsOneErrorAndFeedsNothing) {
  // The trigger sits on an object of its own, so it outlives the manager and can still be called.
  engine.Destroy(manager->object());
  engine.RunFrame(0.1f);
  ASSERT_FALSE(QuestManager::Instance);
  log.Clear();
  trigger->TriggerBurnCalories(5.0f);
  trigger->TriggerMaintainSugar(0.1f);
  trigger->TriggerFinishDay();
  trigger->TriggerAvoidSugarSpikeFail();
  ASSERT_EQ(log.entries().size(), 4u);
  for (const LogEntry& entry : log.entries()) EXPECT_EQ(entry.level, LogLevel::Error);
  log.Clear();
  trigger->TriggerWalk(0.1f);
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].line, "QuestTrigger: Walk");
  EXPECT_EQ(log.entries()[1].level, LogLevel::Error);
}

TEST_F(QuestTriggerTest, ToolsReachEveryTrigger) {
  const ComponentType& type = trigger->type();
  for (const char* name : {"TriggerWalk", "TriggerBurnCalories", "TriggerMaintainSugar",
                           "TriggerFinishDay", "TriggerAvoidSugarSpikeFail"})
    EXPECT_NE(type.FindOperation(name), nullptr) << name;
  std::string result, error;
  bool hasResult = false, isText = false;
  // Arguments arrive as text and the operation converts them: "2.5" has to reach the walk goal as
  // 2.5f, which a float holds exactly.
  const std::vector<std::string> args = {"2.5"};
  ASSERT_TRUE(
      type.FindOperation("TriggerWalk")->invoke(*trigger, args, result, hasResult, isText, error))
      << error;
  EXPECT_EQ(progress(QuestGoalType::WalkTime), 2.5f);
}

}  // namespace
}  // namespace larivex
