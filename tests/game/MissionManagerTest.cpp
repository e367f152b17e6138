// The meal mission: a glycemic impact strictly above 70 is an unhealthy choice, the allowance
// warns on every choice once used up and blocks nothing, each choice reaches the record once,
// and success is a calorie total at or below the target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/MissionManager.h"
#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {
namespace {

using Lines = std::vector<std::string>;

const std::string kUnhealthy = "Pilihan kurang sehat!";
const std::string kExhausted = "Kesempatan habis!";

// The record keeps the address of each food, so what this returns has to live in a variable for as
// long as it stays listed.
FoodData Food(std::string name, float calories, float glycemicImpact) {
  FoodData food;
  // The id takes its copy before the next line moves the string away; with the two lines swapped,
  // the id would be copied from a moved-from string.
  food.foodId = name;
  food.foodName = std::move(name);
  food.calories = calories;
  food.carbohydrates = 10.0f;
  food.protein = 2.0f;
  food.fat = 1.0f;
  food.glycemicImpact = glycemicImpact;
  return food;
}

class MissionManagerTest : public ::testing::Test {
 protected:
  MissionManagerTest() {
    // Instance is static and outlives the engine of an earlier test, so it is cleared before this
    // test's own manager is added. InitPlayer then runs before any test body, so record() can be
    // used from the start.
    PlayerManager::Instance = nullptr;
    players = &engine.CreateObject("GameSystems").AddComponent<PlayerManager>();
    players->InitPlayer("Ana", 480.0f);
    mission = &engine.CreateObject("Mission").AddComponent<MissionManager>();
  }
  // Dereferences playerData unchecked, so it may be called only while there is a record; the test
  // that resets the record and destroys the manager stays away from it.
  PlayerData& record() { return *players->playerData; }

  CaptureLogSink log;
  Engine engine;
  PlayerManager* players = nullptr;
  MissionManager* mission = nullptr;
};

TEST_F(MissionManagerTest, OnlyAGlycemicImpactAboveSeventyIsAMistake) {
  // The cases sit close on both sides of 70: 69.9999 and 70 itself give no mistake, 70.0001 gives
  // one. Floats near 70 lie less than 0.00001 apart, so these values stay distinct.
  struct Case {
    float glycemicImpact;
    int mistakes;
  } const cases[] = {{0.0f, 0},  {69.9999f, 0}, {70.0f, 0}, {70.0001f, 1},
                     {70.5f, 1}, {100.0f, 1},   {-5.0f, 0}, {250.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.glycemicImpact));
    MissionManager& fresh = engine.CreateObject("Fresh").AddComponent<MissionManager>();
    const FoodData food = Food("Makanan", 100.0f, c.glycemicImpact);
    log.Clear();
    fresh.ChooseFood(&food);
    EXPECT_EQ(fresh.mistakes(), c.mistakes);
    EXPECT_EQ(log.Lines(), c.mistakes == 1 ? Lines{kUnhealthy} : Lines{});
    // The record holds a pointer to the food, not a copy, and this food dies at the end of the
    // pass. Taking it out here keeps the shared record from holding a dangling pointer in the next
    // case.
    players->RemoveFoodHistory(&food);
  }
}

// The scene may move the line and count sweet drinks by their added sugar; the class keeps
// the glycemic rule alone.
TEST_F(MissionManagerTest, TheLineAndTheAddedSugarRuleAreTheScenes) {
  struct Case {
    const char* what;
    float line;
    float sugarGrams;  // the mission's added-sugar rule; 0: off
    float glycemicImpact;
    float sugar;  // the food's added sugar, g
    int mistakes;
  } const cases[] = {
      {"a sweet drink under the line, rule off", 70.0f, 0.0f, 65.0f, 25.0f, 0},
      {"a sweet drink under the line, rule on", 70.0f, 20.0f, 65.0f, 25.0f, 1},
      {"exactly the rule's grams", 70.0f, 20.0f, 10.0f, 20.0f, 1},
      {"just under the rule's grams", 70.0f, 20.0f, 10.0f, 19.9f, 0},
      {"a moved line", 60.0f, 0.0f, 65.0f, 0.0f, 1},
      {"at a moved line", 65.0f, 0.0f, 65.0f, 0.0f, 0},
  };
  // The two rules treat equality differently. Sugar of 20 g against a rule of 20 is a mistake,
  // while a glycemic impact of 65 against a line of 65 passes. Either rule alone is enough: 65 is
  // under the line of 70, yet 25 g of sugar makes the drink a mistake.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionManager& fresh = engine.CreateObject("Fresh").AddComponent<MissionManager>();
    fresh.highGlycemicImpact = c.line;
    fresh.highAddedSugar = c.sugarGrams;
    FoodData food = Food("Minuman", 100.0f, c.glycemicImpact);
    food.sugar = c.sugar;
    fresh.ChooseFood(&food);
    EXPECT_EQ(fresh.mistakes(), c.mistakes);
    players->RemoveFoodHistory(&food);
  }
  const MissionManager& classDefaults =
      engine.CreateObject("Defaults").AddComponent<MissionManager>();
  EXPECT_EQ(classDefaults.highGlycemicImpact, 70.0f);
  EXPECT_EQ(classDefaults.highAddedSugar, 0.0f);
}

TEST_F(MissionManagerTest, AllowanceWarnsOnEveryChoiceOnceUsedUp) {
  struct Step {
    float glycemicImpact;
    int mistakes;  // the count after this choice
    Lines lines;   // what this one choice logs
  };
  // With three allowed, the impacts 90, 40 and 71 bring the count to 2 with no second warning. The
  // 95 makes it 3 and logs both lines in one choice, the unhealthy one first. After that the
  // healthy 30 still logs the exhausted line and leaves the count at 3.
  struct Case {
    const char* name;
    int maxMistakes;  // negative: leave the class default
    std::vector<Step> steps;
  } const cases[] = {
      {"the default allowance of three",
       -1,
       {{90.0f, 1, {kUnhealthy}},
        {40.0f, 1, {}},
        {71.0f, 2, {kUnhealthy}},
        {95.0f, 3, {kUnhealthy, kExhausted}},
        {30.0f, 3, {kExhausted}},
        {80.0f, 4, {kUnhealthy, kExhausted}}}},
      {"no allowance", 0, {{10.0f, 0, {kExhausted}}, {90.0f, 1, {kUnhealthy, kExhausted}}}},
      {"one chance",
       1,
       {{70.0f, 0, {}}, {90.0f, 1, {kUnhealthy, kExhausted}}, {20.0f, 1, {kExhausted}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MissionManager& fresh = engine.CreateObject(c.name).AddComponent<MissionManager>();
    // Zero is a real allowance, one that is used up before the first choice, so the mark for the
    // class default has to be negative.
    if (c.maxMistakes >= 0) fresh.maxMistakes = c.maxMistakes;
    std::vector<FoodData> foods;
    // The vector is filled completely before the first choice, because the record keeps the
    // addresses of its elements and a later push_back could move them.
    for (const Step& step : c.steps) foods.push_back(Food("F", 10.0f, step.glycemicImpact));
    for (std::size_t i = 0; i < foods.size(); ++i) {
      SCOPED_TRACE("choice " + std::to_string(i + 1));
      log.Clear();
      fresh.ChooseFood(&foods[i]);
      EXPECT_EQ(log.Lines(), c.steps[i].lines);
      EXPECT_EQ(fresh.mistakes(), c.steps[i].mistakes);
    }
    for (const FoodData& food : foods) players->RemoveFoodHistory(&food);
  }
}

TEST_F(MissionManagerTest, EveryChoiceReachesTheRecordOnceEvenAfterTheAllowance) {
  const FoodData sweets[] = {Food("Donat", 300.0f, 90.0f), Food("Soda", 150.0f, 95.0f),
                             Food("Permen", 50.0f, 99.0f), Food("Kue", 200.0f, 85.0f)};
  const FoodData apple = Food("Apel", 95.0f, 38.0f);
  for (const FoodData& sweet : sweets) mission->ChooseFood(&sweet);
  mission->ChooseFood(&apple);
  mission->ChooseFood(&sweets[0]);  // already listed: not counted again, still a mistake
  // Four sweets and the repeated donut make 5 mistakes. The exhausted line starts with the third
  // sweet and comes again with the next three choices, the apple included, so it is counted 4
  // times. Calories add up to 300 + 150 + 50 + 200 + 95 = 795, with the donut counted once.
  ASSERT_EQ(record().chosenFoods.size(), 5u);
  EXPECT_EQ(record().chosenFoods.back(), &apple);
  EXPECT_FLOAT_EQ(record().totalCalories, 795.0f);
  EXPECT_FLOAT_EQ(record().totalCarbohydrates, 50.0f);
  EXPECT_EQ(mission->mistakes(), 5);
  EXPECT_EQ(log.Count(kUnhealthy), 5);
  EXPECT_EQ(log.Count(kExhausted), 4);
}

TEST_F(MissionManagerTest, SuccessIsATotalAtOrBelowTheTarget) {
  struct Case {
    float total;
    float target;  // negative: leave the class default
    bool success;
  } const cases[] = {
      {2000.0f, -1.0f, true},   {2000.001f, -1.0f, false}, {1999.9f, -1.0f, true},
      {0.0f, -1.0f, true},      {-30.0f, -1.0f, true},     {2450.0f, -1.0f, false},
      {1500.0f, 1500.0f, true}, {1600.0f, 1500.0f, false}, {0.0f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " against " + std::to_string(c.target));
    MissionManager& fresh = engine.CreateObject("Fresh").AddComponent<MissionManager>();
    if (c.target >= 0.0f) fresh.targetCalories = c.target;
    record().totalCalories = c.total;
    EXPECT_EQ(fresh.IsMissionSuccess(), c.success);
  }
}

TEST_F(MissionManagerTest, ANewFoodCanTipTheMissionOverTheTarget) {
  record().totalCalories = 1600.0f;
  EXPECT_TRUE(mission->IsMissionSuccess());
  const FoodData rice = Food("Nasi goreng", 450.0f, 65.0f);
  // Success is worked out from the record at each call and not kept: 1600 + 450 = 2050 passes the
  // default target of 2000. The impact of 65 is below the line, so the log stays empty.
  mission->ChooseFood(&rice);
  EXPECT_FLOAT_EQ(record().totalCalories, 2050.0f);
  EXPECT_FALSE(mission->IsMissionSuccess());
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(MissionManagerTest, WithoutARecordChoicesAreStillJudgedAndTheMissionFails) {
  const FoodData donut = Food("Donat", 300.0f, 90.0f);
  mission->maxMistakes = 1;
  // The order of the passes matters: the first drops the record through the living manager, the
  // second destroys that manager, after which the players pointer must not be used.
  for (bool managerGone : {false, true}) {
    SCOPED_TRACE(managerGone ? "no manager" : "no record");
    if (managerGone) {
      engine.Destroy(players->object());
      engine.RunFrame(0.1f);
      ASSERT_FALSE(PlayerManager::Instance);
    } else {
      players->playerData.reset();
    }
    log.Clear();
    mission->ChooseFood(&donut);
    EXPECT_EQ(log.Lines(), (Lines{kUnhealthy, kExhausted}));
    EXPECT_FALSE(mission->IsMissionSuccess());
  }
  EXPECT_EQ(mission->mistakes(), 2);
}

TEST_F(MissionManagerTest, AnEmptyFoodIsIgnored) {
  // With no allowance even a healthy food would log the exhausted line, so an empty log shows that
  // a null food is turned away before the allowance is looked at.
  mission->maxMistakes = 0;
  mission->ChooseFood(nullptr);
  EXPECT_EQ(mission->mistakes(), 0);
  EXPECT_TRUE(log.entries().empty());
  EXPECT_TRUE(record().chosenFoods.empty());
}

TEST_F(MissionManagerTest, ToolsSeeTheConfigurationAndMayNotSetTheCount) {
  const ComponentType& type = mission->type();
  const std::pair<const char*, const char*> defaults[] = {
      {"targetCalories", "2000"}, {"maxMistakes", "3"}, {"missionTime", "480"}};
  for (const auto& [name, text] : defaults) {
    const FieldInfo* field = type.FindField(name);
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->get(*mission), text) << name;
  }
  const FieldInfo* count = type.FindField("currentMistakes");
  ASSERT_NE(count, nullptr);
  std::string error;
  EXPECT_FALSE(count->set(*mission, "2", error));
  EXPECT_EQ(error,
            "currentMistakes is read-only; it counts the unhealthy foods given to ChooseFood");
  EXPECT_EQ(mission->mistakes(), 0);

  const OperationInfo* success = type.FindOperation("IsMissionSuccess");
  ASSERT_NE(success, nullptr);
  std::string result;
  bool hasResult = false, isText = false;
  ASSERT_TRUE(success->invoke(*mission, {}, result, hasResult, isText, error));
  EXPECT_EQ(result, "true");
  ASSERT_NE(type.FindOperation("ChooseFood"), nullptr);
  EXPECT_EQ(type.FindOperation("ChooseFood")->arity, 1);
}

}  // namespace
}  // namespace larivex
