// The player record and its single owner: replacing records, foods counted once, floors at
// zero where the record has them, the activity log line, and the single-instance rule.
#include <gtest/gtest.h>

#include "Scripts/PlayerManager.h"
#include "Scripts/PlayerNameUI.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"
#include "platform/text/LocalClock.h"
#include "platform/ui/InputField.h"

namespace larivex {
namespace {

FoodData Food(std::string name, float calories, float carbohydrates, float protein, float fat) {
  FoodData food;
  // The id is copied from the name before the next line moves the name away; in the other order
  // the id would be taken from a moved-from string.
  food.foodId = name;
  food.foodName = std::move(name);
  food.calories = calories;
  food.carbohydrates = carbohydrates;
  food.protein = protein;
  food.fat = fat;
  return food;
}

StudentActivityData Activity(std::string name, float burn, float cost) {
  StudentActivityData activity;
  // The id is built first, because the name is moved from on the next line.
  activity.activityId = "id-" + name;
  activity.activityName = std::move(name);
  activity.calorieBurn = burn;
  activity.timeCost = cost;
  return activity;
}

// The device clock as the tests set it; it moves only when a test moves it.
TimeOfDay deviceTime;

class PlayerManagerTest : public ::testing::Test {
 protected:
  PlayerManagerTest() {
    // Emptied before the manager is added, so nothing left by an earlier test can count as the
    // first manager and make this one remove itself.
    PlayerManager::Instance = nullptr;
    // deviceTime is shared by all tests in this file and one of them moves it, so each test starts
    // from the same time again.
    deviceTime = TimeOfDay{9, 5, 7};
    manager = &engine.CreateObject("PlayerManager").AddComponent<PlayerManager>();
    manager->InitPlayer("Ana", 480.0f);
  }
  // Needs a record to be present. Tests that drop the record look at manager->playerData itself
  // instead.
  PlayerData& record() { return *manager->playerData; }

  // Declared first, so it is in place before the engine and outlives it. The clock function reads
  // deviceTime at each call, so a plain assignment in a test moves the device clock.
  HeadlessPlatform platform{{.clock = [] { return deviceTime; }}};
  CaptureLogSink log;
  Engine engine;
  PlayerManager* manager = nullptr;
};

TEST_F(PlayerManagerTest, FirstManagerBecomesInstanceAndSurvivesLoads) {
  EXPECT_EQ(PlayerManager::Instance.get(), manager);
  EXPECT_TRUE(manager->object().survivesSceneLoads());
}

TEST_F(PlayerManagerTest, SecondManagerRemovesItsWholeObject) {
  Object& second = engine.CreateObject("Second");
  second.AddComponent<PlayerManager>();
  // A Ref turns empty when its object is destroyed, so it can still be asked after the frame, when
  // a plain reference would dangle.
  Ref<Object> secondRef(second);
  engine.RunFrame(0.1f);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(PlayerManager::Instance.get(), manager);
  EXPECT_EQ(record().playerName, "Ana");
}

TEST_F(PlayerManagerTest, ManagerOfDestroyedObjectCountsAsNone) {
  engine.Destroy(manager->object());
  engine.RunFrame(0.1f);
  // Nobody resets the instance by hand: the reference to a destroyed manager reads as empty, and
  // so the next manager can take its place.
  EXPECT_FALSE(PlayerManager::Instance);
  PlayerManager& next = engine.CreateObject("Next").AddComponent<PlayerManager>();
  EXPECT_EQ(PlayerManager::Instance.get(), &next);
}

TEST_F(PlayerManagerTest, InitPlayerReplacesTheRecord) {
  const FoodData apple = Food("Apel", 52.0f, 14.0f, 0.3f, 0.2f);
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f);
  manager->AddFoodHistory(&apple);
  manager->ApplyActivity(&study);
  // A start time of 0 is accepted. The old record goes as a whole, with its foods, totals and
  // activity history, so nothing of the first player carries over.
  manager->InitPlayer("Budi", 0.0f);
  EXPECT_EQ(record().playerName, "Budi");
  EXPECT_EQ(record().remainingTime, 0.0f);
  EXPECT_EQ(record().totalCalories, 0.0f);
  EXPECT_TRUE(record().chosenFoods.empty());
  EXPECT_TRUE(record().activityHistories.empty());
}

TEST_F(PlayerManagerTest, FoodIsCountedOnceAndRemovalFloorsEachTotal) {
  const FoodData rice = Food("Nasi", 300.0f, 40.0f, 5.0f, 1.0f);
  const FoodData twin = Food("Nasi", 300.0f, 40.0f, 5.0f, 1.0f);  // same id, other record
  manager->AddFoodHistory(&rice);
  // The second call with the same food adds neither an entry nor calories, and a null food is
  // ignored.
  manager->AddFoodHistory(&rice);
  manager->AddFoodHistory(nullptr);
  EXPECT_EQ(record().chosenFoods.size(), 1u);
  EXPECT_EQ(record().totalCalories, 300.0f);
  // Foods are told apart by the address of their record, so this one enters the list next to the
  // first although both have the id "Nasi".
  manager->AddFoodHistory(&twin);
  EXPECT_EQ(record().chosenFoods.size(), 2u) << "an equal id does not make the same food";
  manager->RemoveFoodHistory(&twin);

  record().totalCalories = 200.0f;  // as if activities had burned the rest
  record().totalProtein = 10.0f;
  // Each total is floored by itself. Calories would be 200 - 300 and stop at 0, while protein is
  // 10 - 5 = 5. Carbohydrates and fat hold just what this food gave, and return to 0.
  manager->RemoveFoodHistory(&rice);
  EXPECT_TRUE(record().chosenFoods.empty());
  EXPECT_EQ(record().totalCalories, 0.0f);
  EXPECT_EQ(record().totalCarbohydrates, 0.0f);
  EXPECT_EQ(record().totalProtein, 5.0f);
  EXPECT_EQ(record().totalFat, 0.0f);
  EXPECT_EQ(log.Count("[Player] Batal makan Nasi"), 2);
}

TEST_F(PlayerManagerTest, RemovingAFoodNeverAddedDoesNothingAndLogsNothing) {
  const FoodData apple = Food("Apel", 52.0f, 14.0f, 0.3f, 0.2f);
  manager->RemoveFoodHistory(&apple);
  // The sink has been listening since before the manager was made, so this also shows that setting
  // up the player writes no line.
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(record().totalCalories, 0.0f);
}

TEST_F(PlayerManagerTest, ActivityChargesTimeAndCaloriesAndLogsItsLine) {
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f);
  const StudentActivityData sport = Activity("Olahraga", 12.5f, 90.0f);
  record().totalCalories = 20.0f;
  // Time goes from 480 to 450. Calories would be 20 - 50 and stop at 0.
  manager->ApplyActivity(&study);
  EXPECT_EQ(record().remainingTime, 450.0f);
  EXPECT_EQ(record().totalCalories, 0.0f);
  record().remainingTime = 60.0f;
  deviceTime = TimeOfDay{13, 40, 59};
  manager->ApplyActivity(&sport);
  // Activities, unlike foods, are not counted once only: the same record applied twice gives two
  // history entries and two lines. Time would be 60 - 90 and stops at 0, yet the entry and the
  // line keep the full 90.
  manager->ApplyActivity(&sport);
  EXPECT_EQ(record().remainingTime, 0.0f);
  ASSERT_EQ(record().activityHistories.size(), 3u);
  const ActivityHistory& entry = record().activityHistories[1];
  EXPECT_EQ(entry.activityId, "id-Olahraga");
  EXPECT_EQ(entry.calorieBurn, 12.5f);
  EXPECT_EQ(entry.timeCost, 90.0f);
  // Each entry carries the device time of its own activity.
  EXPECT_EQ(record().activityHistories[0].timeStamp, "09:05:07");
  EXPECT_EQ(entry.timeStamp, "13:40:59");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"[Activity Log] Belajar | -50 kcal | -30 menit",
                                      "[Activity Log] Olahraga | -12.5 kcal | -90 menit",
                                      "[Activity Log] Olahraga | -12.5 kcal | -90 menit"}));
}

TEST_F(PlayerManagerTest, TimeAndCaloriesWithoutBoundsWhereTheRecordHasNone) {
  // A negative amount adds time, and nothing caps it at the 480 the player started with. Only the
  // lower end is bounded.
  manager->ReduceTime(-10.0f);
  EXPECT_EQ(record().remainingTime, 490.0f);
  manager->ReduceTime(1000.0f);
  EXPECT_EQ(record().remainingTime, 0.0f);
  record().totalCalories = 20.0f;
  // AddCalories() has no floor, so the total may go negative; ApplyActivity() and
  // RemoveFoodHistory() do stop at zero.
  manager->AddCalories(-50.0f);
  EXPECT_EQ(record().totalCalories, -30.0f);
}

// Each operation returns quietly when there is no record: it neither creates one nor writes a
// line.
TEST_F(PlayerManagerTest, NothingHappensWithoutARecord) {
  const FoodData apple = Food("Apel", 52.0f, 14.0f, 0.3f, 0.2f);
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f);
  manager->playerData.reset();
  manager->AddCalories(5.0f);
  manager->ReduceTime(5.0f);
  manager->AddFoodHistory(&apple);
  manager->RemoveFoodHistory(&apple);
  manager->ApplyActivity(&study);
  EXPECT_EQ(manager->playerData, nullptr);
  EXPECT_TRUE(log.entries().empty());
}

class PlayerNameUITest : public PlayerManagerTest {
 protected:
  PlayerNameUITest() {
    // The base fixture has already made a record for "Ana". It is dropped here so that the form
    // starts as it would before a name was given, and a refused start can be seen to create none.
    manager->playerData.reset();
    Object& screen = engine.CreateObject("Start");
    field = &screen.CreateChild("NameInput").AddComponent<InputField>();
    form = &screen.AddComponent<PlayerNameUI>();
    form->nameInput = field;
  }
  InputField* field = nullptr;
  PlayerNameUI* form = nullptr;
};

TEST_F(PlayerNameUITest, EmptyNameIsRefusedWithItsLogLine) {
  form->OnClickStart();
  EXPECT_EQ(manager->playerData, nullptr);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Nama belum diisi!"}));
  field->SetText("Ana");
  form->OnClickStart();
  field->SetText("");
  form->OnClickStart();
  EXPECT_EQ(record().playerName, "Ana") << "a refused start keeps the earlier record";
}

TEST_F(PlayerNameUITest, NameIsTakenExactlyAsTypedWithTheConfiguredTime) {
  // Spaces alone count as a name, since only the empty string is refused. Markup and characters
  // outside ASCII pass through unchanged, and a start time of 0 is allowed.
  const std::pair<std::string, float> cases[] = {
      {"   ", 480.0f}, {"Ana", 0.0f}, {"<b>Siti</b> 🍎", 120.5f}};
  for (const auto& [name, startTime] : cases) {
    field->SetText(name);
    form->startTime = startTime;
    const PlayerData* before = manager->playerData.get();
    form->OnClickStart();
    // Each start makes a new record instead of changing the old one. In the first case there was
    // no record before, so the earlier pointer is null.
    ASSERT_NE(manager->playerData.get(), before);
    EXPECT_EQ(record().playerName, name);
    EXPECT_EQ(record().remainingTime, startTime);
  }
  EXPECT_EQ(form->nextSceneName, "MainScene");
}

}  // namespace
}  // namespace larivex
