// The evaluation text, byte for byte: line feeds only and one after the last line, the numbers
// as stored, the foods in the order chosen, and the verdict against 2200 kcal.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/EvaluationManager.h"
#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {
namespace {

// Spelled as bytes, so the test pins the code points whatever the editor does.
const std::string kHealthy = "\xE2\x9C\x85 Pola makan cukup sehat";   // U+2705
const std::string kRisk = "\xE2\x9A\xA0 Risiko metabolik meningkat";  // U+26A0

// The name is copied into foodId before being moved into foodName; swapping those two lines would
// leave the id reading a moved-from string. Only calories is set, since the evaluation text prints
// no other figure of a food.
FoodData Food(std::string name, float calories) {
  FoodData food;
  food.foodId = name;
  food.foodName = std::move(name);
  food.calories = calories;
  return food;
}

StudentActivityData Activity(std::string name, float burn, float cost) {
  StudentActivityData activity;
  activity.activityId = name;
  activity.activityName = std::move(name);
  activity.calorieBurn = burn;
  activity.timeCost = cost;
  return activity;
}

class EvaluationManagerTest : public ::testing::Test {
 protected:
  // Instance is static and outlives a test, so it is cleared before this test's manager is made.
  // The evaluation component is never handed the manager here, which is why that shared pointer
  // matters.
  EvaluationManagerTest() {
    PlayerManager::Instance = nullptr;
    players = &engine.CreateObject("GameSystems").AddComponent<PlayerManager>();
    evaluation = &engine.CreateObject("Evaluation").AddComponent<EvaluationManager>();
  }
  // Valid only after InitPlayer: until then the manager has no record, and this would dereference
  // an empty pointer.
  PlayerData& record() { return *players->playerData; }

  // The engine holds both components; the two pointers below merely borrow them and are filled in
  // by the constructor body, after the engine exists.
  Engine engine;
  PlayerManager* players = nullptr;
  EvaluationManager* evaluation = nullptr;
};

TEST_F(EvaluationManagerTest, WorkedExampleGivesItsEightLines) {
  players->InitPlayer("Ana", 120.0f);
  // Both figures and their sum, 95 + 250.5 = 345.5, are exact in a float, so the expected text
  // depends on no rounding.
  const FoodData apple = Food("Apel", 95.0f), bread = Food("Roti", 250.5f);
  // The record keeps the addresses of the foods, so the FoodData objects must stay alive as long
  // as the summary is read.
  players->AddFoodHistory(&apple);
  players->AddFoodHistory(&bread);
  const std::string expected =
      "=== HASIL AKHIR ===\n"
      "Nama: Ana\n"
      "Total Kalori: 345.5\n"
      "Sisa Waktu: 120 menit\n"
      "Pilihan Makanan:\n"
      "- Apel (95 kal)\n"
      "- Roti (250.5 kal)\n" +
      kHealthy + "\n";
  EXPECT_EQ(evaluation->GetEvaluationSummary(), expected);
  EXPECT_EQ(evaluation->GetEvaluationSummary(), expected) << "each call starts a fresh text";
}

// The empty name still leaves the space after "Nama:", and the food heading stays although no food
// line follows it.
TEST_F(EvaluationManagerTest, NoFoodsGiveSixLinesEndingInTheVerdict) {
  players->InitPlayer("", 0.0f);
  EXPECT_EQ(evaluation->GetEvaluationSummary(),
            "=== HASIL AKHIR ===\n"
            "Nama: \n"
            "Total Kalori: 0\n"
            "Sisa Waktu: 0 menit\n"
            "Pilihan Makanan:\n" +
                kHealthy + "\n");
}

// The limit itself counts as healthy: 2200 passes and 2200.1 does not. The last two rows pin the
// number format, because 1234567 and 0.3333333 need seven digits and a six-digit default would
// print 1.23457e+06 and 0.333333.
TEST_F(EvaluationManagerTest, VerdictTurnsOnlyAbove2200) {
  struct Case {
    float total;
    const char* shown;
    const std::string& verdict;
  } const cases[] = {
      {2200.0f, "2200", kHealthy},    {2200.1f, "2200.1", kRisk},
      {2199.9f, "2199.9", kHealthy},  {2450.0f, "2450", kRisk},
      {0.0f, "0", kHealthy},          {-30.0f, "-30", kHealthy},
      {1234567.0f, "1234567", kRisk}, {0.3333333f, "0.3333333", kHealthy},
  };
  players->InitPlayer("Budi", 480.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The total is written straight into the record with no food chosen, so the verdict can come
    // from nothing but this number.
    record().totalCalories = c.total;
    EXPECT_EQ(evaluation->GetEvaluationSummary(),
              "=== HASIL AKHIR ===\nNama: Budi\nTotal Kalori: " + std::string(c.shown) +
                  "\nSisa Waktu: 480 menit\nPilihan Makanan:\n" + c.verdict + "\n");
  }
}

TEST_F(EvaluationManagerTest, TotalIsTheRecordsOwnNotTheSumOfTheFoods) {
  players->InitPlayer("Citra", 90.0f);
  const FoodData rice = Food("Nasi uduk", 2150.0f), tea = Food("Teh manis", 120.25f);
  const FoodData cancelled = Food("Donat", 300.0f);
  const StudentActivityData study = Activity("Belajar", 50.0f, 30.0f);
  players->AddFoodHistory(&rice);
  players->AddFoodHistory(&cancelled);
  players->AddFoodHistory(&tea);
  // The cancelled food sits between the other two, so its removal also shows that the remaining
  // foods keep their order. The time left is 90 - 30 - 47.5 = 12.5.
  players->RemoveFoodHistory(&cancelled);
  players->ApplyActivity(&study);
  players->ReduceTime(47.5f);
  // 2150 + 120.25 - 50: above the limit by the record, whatever the foods add up to.
  EXPECT_EQ(evaluation->GetEvaluationSummary(),
            "=== HASIL AKHIR ===\n"
            "Nama: Citra\n"
            "Total Kalori: 2220.25\n"
            "Sisa Waktu: 12.5 menit\n"
            "Pilihan Makanan:\n"
            "- Nasi uduk (2150 kal)\n"
            "- Teh manis (120.25 kal)\n" +
                kRisk + "\n");
}

TEST_F(EvaluationManagerTest, NothingToEvaluateWithoutAPlayerRecord) {
  EXPECT_EQ(evaluation->GetEvaluationSummary(), "") << "a manager without a record";
  players->InitPlayer("Ana", 120.0f);
  engine.Destroy(players->object());
  // The frame lets the destruction take effect before the summary is asked for again; players must
  // not be used after it.
  engine.RunFrame(0.1f);
  EXPECT_EQ(evaluation->GetEvaluationSummary(), "") << "no manager";
}

TEST_F(EvaluationManagerTest, ToolsCallTheSummary) {
  players->InitPlayer("Ana", 1.0f);
  const OperationInfo* summary = evaluation->type().FindOperation("GetEvaluationSummary");
  ASSERT_NE(summary, nullptr);
  std::string result, error;
  bool hasResult = false, isText = false;
  // The call reports through its output arguments, which mean something only if it succeeded,
  // hence the ASSERT. The text is then compared with a direct call, so this test does not repeat
  // the format.
  ASSERT_TRUE(summary->invoke(*evaluation, {}, result, hasResult, isText, error));
  EXPECT_TRUE(hasResult && isText);
  EXPECT_EQ(result, evaluation->GetEvaluationSummary());
}

}  // namespace
}  // namespace larivex
