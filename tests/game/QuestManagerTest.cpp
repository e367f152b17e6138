// Quests and their manager: completion exactly once, overshoot kept, the fraction without a
// positive target, routing by goal type in list order, the exact log lines, rewards paid by
// the vitals change rule, and what a scene wired wrong gets instead of a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/GameRecords.h"
#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Quest/QuestData.h"
#include "Scripts/Quest/QuestInstance.h"
#include "Scripts/Quest/QuestManager.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {
namespace {

// Builds a quest record for the tests below; fields not passed in keep their defaults. Quests and
// managers are given the record's address, so a caller must keep the returned record in a variable
// that outlives its use there.
QuestData Quest(std::string title, QuestGoalType goal, float target, int reward = 0) {
  QuestData quest;
  // Taken from the title before the next statement moves the title away.
  quest.questID = "id-" + title;
  quest.questTitle = std::move(title);
  quest.goalType = goal;
  quest.targetValue = target;
  quest.rewardConsistency = reward;
  return quest;
}

// Each amount is added as it is, and the quest completes once the sum is at or above the target: 9
// + 5 = 14 against 10 completes and keeps 14. From then on amounts are ignored, so 10, 5, -20 ends
// at 10. The fraction is held between 0 and 1: 3 / 8 gives 0.375, -999 / 10 gives 0 and 14 / 10
// gives 1.
TEST(QuestInstanceTest, AddsAmountsAndCompletesWhenTheSumReachesTheTarget) {
  struct Case {
    float target;
    std::vector<float> amounts;
    float progress;
    bool completed;
    float fraction;
  } const cases[] = {
      {10.0f, {9.0f, 1.0f}, 10.0f, true, 1.0f},  // exactly the target
      {10.0f, {9.0f, 5.0f}, 14.0f, true, 1.0f},  // the overshoot stays
      {10.0f, {9.0f, 0.5f}, 9.5f, false, 0.95f},
      {8.0f, {3.0f}, 3.0f, false, 0.375f},
      {10.0f, {-999.0f}, -999.0f, false, 0.0f},
      {-999.0f, {-999.0f}, -999.0f, true, 1.0f},
      {10.0f, {10.0f, 5.0f, -20.0f}, 10.0f, true, 1.0f},  // nothing counts once completed
      // Without a positive target the fraction is 0 running, 1 completed, never NaN or a
      // quotient of two negatives.
      {0.0f, {0.0f}, 0.0f, true, 1.0f},
      {0.0f, {-0.5f}, -0.5f, false, 0.0f},
      {0.0f, {3.0f}, 3.0f, true, 1.0f},
      {-5.0f, {-10.0f}, -10.0f, false, 0.0f},
      {-5.0f, {-2.0f}, -2.0f, true, 1.0f},
  };
  for (const Case& c : cases) {
    const QuestData data = Quest("Jalan", QuestGoalType::WalkTime, c.target);
    QuestInstance quest(&data);
    EXPECT_EQ(quest.currentProgress, 0.0f);
    // Holds for targets of 0 or below too: a sum of 0 already reaches them, but a new quest starts
    // open and needs an AddProgress call to complete, even if the amount is 0.
    EXPECT_FALSE(quest.completed);
    for (float amount : c.amounts) quest.AddProgress(amount);
    SCOPED_TRACE("target " + std::to_string(c.target) + ", first amount " +
                 std::to_string(c.amounts.front()));
    // Compared exactly, as these sums have exact float values; 0.95 has none, so the fraction is
    // compared with a tolerance.
    EXPECT_EQ(quest.currentProgress, c.progress);
    EXPECT_EQ(quest.completed, c.completed);
    EXPECT_FLOAT_EQ(quest.Progress01(), c.fraction);
  }
}

TEST(QuestInstanceTest, FractionIsNeverNaN) {
  const QuestData data = Quest("Jalan", QuestGoalType::WalkTime, 10.0f);
  QuestInstance quest(&data);
  // A NaN sum compares false with any target, so the quest stays open, and the fraction must still
  // come out as 0.
  quest.AddProgress(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(quest.completed);
  EXPECT_EQ(quest.Progress01(), 0.0f);

  // Built without a record, so there is no target to count toward: the amount is dropped and the
  // fraction stays 0.
  QuestInstance unbound;
  unbound.AddProgress(5.0f);
  EXPECT_EQ(unbound.currentProgress, 0.0f);
  EXPECT_EQ(unbound.Progress01(), 0.0f);
}

// Each test gets one manager wired to one player's vitals, with the consistency at its starting
// 50, and a count of the vitals' change notices. Tests call the manager directly and compare log
// lines, progress and consistency.
class QuestManagerTest : public ::testing::Test {
 protected:
  QuestManagerTest() {
    QuestManager::Instance = nullptr;
    Engine::Batch batch(engine);
    vitals = &engine.CreateObject("Player").AddComponent<PlayerVitals>();
    manager = &engine.CreateObject("Quests").AddComponent<QuestManager>();
    manager->vitals = vitals;
    vitals->OnVitalsChanged.Subscribe([this] { ++notifications; });
  }
  // Indexes quests in list order. The entry must exist and not be null, as nothing is checked
  // here.
  QuestInstance& quest(int index) { return *manager->activeQuests[index]; }

  CaptureLogSink log;
  Engine engine;
  PlayerVitals* vitals = nullptr;
  QuestManager* manager = nullptr;
  int notifications = 0;
};

TEST_F(QuestManagerTest, CompletesOnceWithOneRewardAndTheExactLines) {
  const QuestData walk = Quest("Jalan Pagi", QuestGoalType::WalkTime, 10.0f, 5);
  manager->AddQuest(&walk);
  quest(0).currentProgress = 9.0f;

  manager->AddProgress(QuestGoalType::WalkTime, 1.0f);
  // The whole log is compared, so this also shows that AddQuest itself writes nothing. The order
  // is fixed: the call, the new progress, then the completion.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"QuestManager: WalkTime +1",
                                                   "Quest [Jalan Pagi] Progress: 10/10",
                                                   "Quest Completed: Jalan Pagi"}));
  EXPECT_TRUE(quest(0).completed);
  EXPECT_EQ(vitals->consistency, 55.0f);
  EXPECT_EQ(notifications, 1);

  log.Clear();
  // The quest is done: the call is still logged, but it adds no progress, pays nothing and sends
  // no notice.
  manager->AddProgress(QuestGoalType::WalkTime, 1.0f);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"QuestManager: WalkTime +1"});
  EXPECT_EQ(quest(0).currentProgress, 10.0f);
  EXPECT_EQ(vitals->consistency, 55.0f);
  EXPECT_EQ(notifications, 1);
}

// With no one reading the developer's lines, the quests still move and pay exactly the same.
TEST(QuestManagerUnreadLogTest, ProgressAndRewardsDoNotDependOnTheLog) {
  QuestManager::Instance = nullptr;
  Engine engine;
  // Stays open to the end of the test: the calls below work without a frame or the batch being
  // closed.
  Engine::Batch batch(engine);
  PlayerVitals& vitals = engine.CreateObject("Player").AddComponent<PlayerVitals>();
  QuestManager& manager = engine.CreateObject("Quests").AddComponent<QuestManager>();
  manager.vitals = &vitals;
  const QuestData walk = Quest("Jalan Pagi", QuestGoalType::WalkTime, 10.0f, 5);
  manager.AddQuest(&walk);

  // 2.5 is exact in a float, so the fourth amount lands on 10 precisely and completes the quest:
  // 50 + 5 = 55.
  for (int i = 0; i < 4; ++i) manager.AddProgress(QuestGoalType::WalkTime, 2.5f);
  EXPECT_EQ(manager.activeQuests[0]->currentProgress, 10.0f);
  EXPECT_TRUE(manager.activeQuests[0]->completed);
  EXPECT_EQ(vitals.consistency, 55.0f);
}

// Whole amounts are written without decimals, and 1/60 is cut to seven significant digits,
// 0.01666667. The plus sign is fixed text, so -999 comes out as +-999. The targets of 1000 are out
// of reach, which keeps completion lines out of the log.
TEST_F(QuestManagerTest, WritesAmountsInTheGeneralNumberForm) {
  struct Case {
    QuestGoalType type;
    float amount;
    const char* managerLine;
    const char* progressLine;
  } const cases[] = {
      {QuestGoalType::WalkTime, 0.25f, "QuestManager: WalkTime +0.25",
       "Quest [WalkTime] Progress: 0.25/1000"},
      {QuestGoalType::BurnCalories, 250.0f, "QuestManager: BurnCalories +250",
       "Quest [BurnCalories] Progress: 250/1000"},
      {QuestGoalType::MaintainBloodSugar, 1.0f / 60.0f,
       "QuestManager: MaintainBloodSugar +0.01666667",
       "Quest [MaintainBloodSugar] Progress: 0.01666667/1000"},
      {QuestGoalType::FinishDayWithStamina, 1.0f, "QuestManager: FinishDayWithStamina +1",
       "Quest [FinishDayWithStamina] Progress: 1/1000"},
      {QuestGoalType::AvoidSugarSpike, -999.0f, "QuestManager: AvoidSugarSpike +-999",
       "Quest [AvoidSugarSpike] Progress: -999/1000"},
  };
  std::vector<QuestData> records;
  for (const Case& c : cases)
    records.push_back(Quest(std::string(EnumName(c.type)), c.type, 1000.0f));
  // Starts only when the vector is full: a later push_back could move the records and leave the
  // manager with dead addresses.
  for (const QuestData& record : records) manager->AddQuest(&record);
  for (const Case& c : cases) {
    log.Clear();
    manager->AddProgress(c.type, c.amount);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{c.managerLine, c.progressLine}));
  }
}

// The amount goes in full to each quest of its type; it is not shared out. 50 completes A (50) and
// B (40) but not C (80), so the consistency goes 50 + 3 + 4 = 57, with one notice for each reward.
// One quest's lines are finished before the next quest's begin.
TEST_F(QuestManagerTest, EveryMatchingQuestGetsTheAmountInListOrder) {
  const QuestData first = Quest("Bakar A", QuestGoalType::BurnCalories, 50.0f, 3);
  const QuestData walk = Quest("Jalan", QuestGoalType::WalkTime, 50.0f, 10);
  const QuestData second = Quest("Bakar B", QuestGoalType::BurnCalories, 40.0f, 4);
  const QuestData third = Quest("Bakar C", QuestGoalType::BurnCalories, 80.0f, 6);
  for (const QuestData* record : {&first, &walk, &second, &third}) manager->AddQuest(record);

  manager->AddProgress(QuestGoalType::BurnCalories, 50.0f);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "QuestManager: BurnCalories +50", "Quest [Bakar A] Progress: 50/50",
                             "Quest Completed: Bakar A", "Quest [Bakar B] Progress: 50/40",
                             "Quest Completed: Bakar B", "Quest [Bakar C] Progress: 50/80"}));
  EXPECT_EQ(vitals->consistency, 57.0f);
  EXPECT_EQ(notifications, 2);
  EXPECT_EQ(quest(1).currentProgress, 0.0f);
  EXPECT_FALSE(quest(1).completed);
  EXPECT_FALSE(quest(3).completed);
}

// Who hears of completions hears of each quest once, in list order, after its reward is paid.
TEST_F(QuestManagerTest, EachCompletionIsToldOnceAfterItsReward) {
  const QuestData first = Quest("Bakar A", QuestGoalType::BurnCalories, 50.0f, 3);
  const QuestData walk = Quest("Jalan", QuestGoalType::WalkTime, 1.0f, 10);
  const QuestData second = Quest("Bakar B", QuestGoalType::BurnCalories, 40.0f, 4);
  for (const QuestData* record : {&first, &walk, &second, &first}) manager->AddQuest(record);
  // The address tells apart two quests of one record, and the consistency noted at the moment of
  // the call shows whether the reward had been paid by then.
  std::vector<std::pair<const QuestInstance*, float>> heard;  // the quest, consistency then
  manager->OnQuestCompleted.Subscribe(
      [&](const QuestInstance& done) { heard.emplace_back(&done, vitals->consistency); });

  // 45 completes only quest 2, with its target of 40: 50 + 4 = 54. The next 5 brings quests 0 and
  // 3 to 50 in the same call, and they are heard at 57 and 60, so each is paid and told before the
  // next is paid.
  manager->AddProgress(QuestGoalType::BurnCalories, 45.0f);
  manager->AddProgress(QuestGoalType::BurnCalories, 5.0f);
  manager->AddProgress(QuestGoalType::BurnCalories, 100.0f);  // every one is done already
  manager->AddProgress(QuestGoalType::WalkTime, 0.5f);
  EXPECT_EQ(heard, (std::vector<std::pair<const QuestInstance*, float>>{
                       {&quest(2), 54.0f}, {&quest(0), 57.0f}, {&quest(3), 60.0f}}));
}

TEST_F(QuestManagerTest, SameRecordTwiceGivesTwoIndependentQuests) {
  const QuestData day = Quest("Hari", QuestGoalType::FinishDayWithStamina, 2.0f, 1);
  manager->AddQuest(&day);
  manager->AddProgress(QuestGoalType::FinishDayWithStamina, 1.0f);
  // Added after the first amount, so this quest misses it and ends at 1 while the other reaches 2.
  manager->AddQuest(&day);
  manager->AddProgress(QuestGoalType::FinishDayWithStamina, 1.0f);
  ASSERT_EQ(manager->activeQuests.size(), 2u);
  EXPECT_EQ(quest(0).data, quest(1).data);
  EXPECT_EQ(quest(0).currentProgress, 2.0f);
  EXPECT_TRUE(quest(0).completed);
  EXPECT_EQ(quest(1).currentProgress, 1.0f);
  EXPECT_FALSE(quest(1).completed);
  EXPECT_EQ(log.Count("Quest Completed: Hari"), 1);
}

TEST_F(QuestManagerTest, AddingQuestsKeepsEveryQuestInPlace) {
  const QuestData walk = Quest("Jalan", QuestGoalType::WalkTime, 10.0f);
  manager->AddQuest(&walk);
  // A raw pointer held across the additions. The list owns each quest through its own pointer, so
  // when the list grows only the pointers move, not the quests.
  const QuestInstance* held = &quest(0);
  for (int i = 0; i < 100; ++i) manager->AddQuest(&walk);
  EXPECT_EQ(&quest(0), held);
}

// The consistency is held between 0 and 100: 99 + 5 stops at 100 and 2 - 10 at 0. A notice goes
// out for each payment even when the value stays the same, as with a reward of 0, or of 3 on top
// of 100.
TEST_F(QuestManagerTest, RewardFollowsTheVitalsChangeRule) {
  struct Case {
    float consistency;
    int reward;
    float expected;
  } const cases[] = {{99.0f, 5, 100.0f}, {50.0f, 0, 50.0f}, {100.0f, 3, 100.0f}, {2.0f, -10, 0.0f}};
  std::vector<QuestData> records;
  for (const Case& c : cases)
    records.push_back(
        Quest("Q" + std::to_string(c.reward), QuestGoalType::BurnCalories, 1.0f, c.reward));
  for (std::size_t i = 0; i < records.size(); ++i) {
    QuestManager& fresh = engine.CreateObject("Fresh").AddComponent<QuestManager>();
    fresh.vitals = vitals;
    fresh.AddQuest(&records[i]);
    vitals->consistency = cases[i].consistency;
    // Reset after the consistency is set by hand, so that only the payment is counted.
    notifications = 0;
    log.Clear();
    fresh.AddProgress(QuestGoalType::BurnCalories, 1.0f);
    EXPECT_EQ(vitals->consistency, cases[i].expected) << cases[i].reward;
    EXPECT_EQ(notifications, 1) << cases[i].reward;
    EXPECT_EQ(log.Count("Quest Completed: " + records[i].questTitle), 1);
  }
}

// Covers both an empty list and a list holding only another type; the call is logged either way.
TEST_F(QuestManagerTest, NoMatchingQuestWritesOnlyTheFirstLine) {
  manager->AddProgress(QuestGoalType::WalkTime, 3.0f);
  const QuestData sugar = Quest("Gula", QuestGoalType::AvoidSugarSpike, 1.0f);
  manager->AddQuest(&sugar);
  manager->AddProgress(QuestGoalType::WalkTime, 3.0f);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"QuestManager: WalkTime +3", "QuestManager: WalkTime +3"}));
  EXPECT_EQ(quest(0).currentProgress, 0.0f);
}

TEST_F(QuestManagerTest, LaterManagerReplacesTheInstanceAndNeitherIsDestroyed) {
  EXPECT_EQ(QuestManager::Instance.get(), manager);
  // The instance moves over as soon as the component is added, with no frame in between; the last
  // manager added wins.
  QuestManager& later = engine.CreateObject("Later").AddComponent<QuestManager>();
  EXPECT_EQ(QuestManager::Instance.get(), &later);
  Ref<QuestManager> earlier(manager);
  engine.RunFrame(0.1f);
  EXPECT_TRUE(earlier);
  EXPECT_EQ(QuestManager::Instance.get(), &later);
}

TEST_F(QuestManagerTest, MissingRecordIsRefusedOrSkippedWithAnError) {
  manager->AddQuest(nullptr);
  EXPECT_TRUE(manager->activeQuests.empty());
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);

  // Entries a scene filled in without a record.
  const QuestData walk = Quest("Jalan", QuestGoalType::WalkTime, 10.0f);
  // Two kinds of bad entry: a quest without a record and an empty pointer. Both are passed over
  // with one error between them, and the good quest behind them still gets 2 + 2 = 4.
  manager->activeQuests.push_back(std::make_unique<QuestInstance>());
  manager->activeQuests.push_back(nullptr);
  manager->AddQuest(&walk);
  // Drops the error from the refused AddQuest, so the count below covers only the AddProgress
  // calls.
  log.Clear();
  manager->AddProgress(QuestGoalType::WalkTime, 2.0f);
  manager->AddProgress(QuestGoalType::WalkTime, 2.0f);
  EXPECT_EQ(quest(2).currentProgress, 4.0f);
  int errors = 0;
  for (const LogEntry& entry : log.entries()) errors += entry.level == LogLevel::Error ? 1 : 0;
  EXPECT_EQ(errors, 1) << "reported once, not on every call";
  EXPECT_EQ(log.Count("Quest [Jalan] Progress: 4/10"), 1);
}

TEST_F(QuestManagerTest, CompletionWithoutVitalsIsReportedNotFatal) {
  manager->vitals = nullptr;
  const QuestData walk = Quest("Jalan", QuestGoalType::WalkTime, 1.0f, 5);
  manager->AddQuest(&walk);
  manager->AddProgress(QuestGoalType::WalkTime, 1.0f);
  // The call, the progress, the completion, then the error: missing vitals do not undo the
  // completion, and nothing is paid.
  ASSERT_EQ(log.entries().size(), 4u);
  EXPECT_EQ(log.entries()[2].line, "Quest Completed: Jalan");
  EXPECT_EQ(log.entries()[3].level, LogLevel::Error);
  EXPECT_TRUE(quest(0).completed);
  EXPECT_EQ(vitals->consistency, 50.0f);
}

TEST_F(QuestManagerTest, ToolsReachTheOperationsByName) {
  const QuestData day = Quest("Hari", QuestGoalType::FinishDayWithStamina, 5.0f);
  manager->AddQuest(&day);
  const ComponentType& type = manager->type();
  const OperationInfo* addProgress = type.FindOperation("AddProgress");
  ASSERT_NE(addProgress, nullptr);
  std::string result, error;
  bool hasResult = false, isText = false;
  // Arguments arrive as text; the goal type is matched by its enum name and the amount parsed as a
  // number.
  const std::vector<std::string> args = {"FinishDayWithStamina", "1.5"};
  ASSERT_TRUE(addProgress->invoke(*manager, args, result, hasResult, isText, error)) << error;
  EXPECT_EQ(quest(0).currentProgress, 1.5f);
  // No goal type has this name, so the call fails as a whole and the progress keeps its 1.5.
  const std::vector<std::string> unknown = {"Sleep", "1"};
  EXPECT_FALSE(addProgress->invoke(*manager, unknown, result, hasResult, isText, error));
  EXPECT_EQ(quest(0).currentProgress, 1.5f);

  const FieldInfo* count = type.FindField("questCount");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->get(*manager), "1");
  ASSERT_NE(type.FindField("completedCount"), nullptr);
  EXPECT_EQ(type.FindField("completedCount")->get(*manager), "0");
  ASSERT_NE(type.FindOperation("AddQuest"), nullptr);
}

TEST(QuestDataTest, LoadsFromContentWithEveryFieldInOrder) {
  RegisterGameRecords();
  ContentLibrary library;
  // In the raw string \n stays two characters, and the loader turns the JSON escape into the line
  // break expected below. The enums are given by name, and a negative reward is accepted.
  ASSERT_TRUE(library.LoadText("quests/jalan.json", R"({
    "kind": "Larivex/Quest", "questID": "jalan", "questType": "Challenge",
    "questTitle": "Jalan Pagi", "description": "Berjalan\nselama 60 detik",
    "icon": "images/quests/jalan.png", "goalType": "MaintainBloodSugar", "targetValue": 60,
    "rewardCoin": 7, "rewardConsistency": -3})"));
  const QuestData* quest = library.Get<QuestData>("quests/jalan.json");
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->questID, "jalan");
  EXPECT_EQ(quest->questType, QuestType::Challenge);
  EXPECT_EQ(quest->questTitle, "Jalan Pagi");
  EXPECT_EQ(quest->description, "Berjalan\nselama 60 detik");
  EXPECT_EQ(quest->icon, "images/quests/jalan.png");
  EXPECT_EQ(quest->goalType, QuestGoalType::MaintainBloodSugar);
  EXPECT_EQ(quest->targetValue, 60.0f);
  EXPECT_EQ(quest->rewardCoin, 7);
  EXPECT_EQ(quest->rewardConsistency, -3);

  const RecordKind& kind = QuestData::StaticKind();
  EXPECT_EQ(kind.menuPath(), "Larivex/Quest");
  EXPECT_EQ(kind.defaultName(), "QuestData");
  std::vector<std::string> names;
  // The order of the fields is part of the check, not only the set of names.
  for (const FieldList::Field& field : kind.fields().fields()) names.push_back(field.name);
  EXPECT_EQ(names, (std::vector<std::string>{"questID", "questType", "questTitle", "description",
                                             "icon", "goalType", "targetValue", "rewardCoin",
                                             "rewardConsistency"}));
  // Writes the defaults out as content and loads them again, so the written form must read back as
  // the values expected below.
  ASSERT_TRUE(library.LoadText("quests/new.json", WriteDefaults(kind)));
  const QuestData* fresh = library.Get<QuestData>("quests/new.json");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->questTitle.empty() && fresh->icon.empty());
  EXPECT_EQ(fresh->questType, QuestType::Daily);
  EXPECT_EQ(fresh->goalType, QuestGoalType::WalkTime);
  EXPECT_EQ(fresh->targetValue, 0.0f);
  EXPECT_EQ(fresh->rewardConsistency, 0);
}

}  // namespace
}  // namespace larivex
