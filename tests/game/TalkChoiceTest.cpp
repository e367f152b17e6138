// Which of a place's talks the student hears: each test of a condition at both sides of its
// level, what counts as eaten (water does not, a sweet drink is a drink with added sugar, the
// meal mission judges sugary and high-glycemic helpings, a plate is one helping from each
// group), the first branch that fits winning over a later one, and the choice read live from
// the student's vitals and the day's account.
#include "systems/learning/TalkChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "scenes/GameScenes.h"

namespace larivex {
namespace {

// Builds one food record by joining strings, and the id goes in unescaped, so it must hold no
// quote or backslash. std::to_string writes six decimals, so 19.9f becomes 19.900000 in the text
// and stays under a level of 20 once read back.
std::string FoodText(const char* id, float calories, float glycemicImpact, float sugar,
                     bool drink) {
  return std::string(R"({"kind": "Larivex/Food", "foodId": ")") + id + R"(", "calories": )" +
         std::to_string(calories) + R"(, "glycemicImpact": )" + std::to_string(glycemicImpact) +
         R"(, "sugar": )" + std::to_string(sugar) + R"(, "drink": )" + (drink ? "true" : "false") +
         "}";
}

// Each test gets its own library, engine and mission, as the test framework constructs the fixture
// anew for every TEST_F. Changes made in one test therefore don't reach the next.
class TalkChoiceTest : public ::testing::Test {
 protected:
  TalkChoiceTest() {
    RegisterAllRecords();
    // The last four foods isolate one measure each: ig70 and ig71 carry no sugar, so only the
    // index can decide, and gula20 and gula19 have an index of 50, so only the sugar can. The
    // drinks differ in sugar: air and susu have none, teh has 25 and sirup 14.1.
    const bool loaded = library.LoadTexts({
        {"foods/air.json", FoodText("air", 0, 0, 0, true)},
        {"foods/teh.json", FoodText("teh", 98, 65, 25, true)},
        {"foods/susu.json", FoodText("susu", 122, 39, 0, true)},
        {"foods/sirup.json", FoodText("sirup", 56, 60, 14.1f, true)},
        {"foods/nasi.json", FoodText("nasi", 270, 74, 0, false)},
        {"foods/tempe.json", FoodText("tempe", 175, 0, 0, false)},
        {"foods/bayam.json", FoodText("bayam", 23, 0, 0, false)},
        {"foods/ig70.json", FoodText("ig70", 100, 70, 0, false)},
        {"foods/ig71.json", FoodText("ig71", 100, 71, 0, false)},
        {"foods/gula20.json", FoodText("gula20", 100, 50, 20, false)},
        {"foods/gula19.json", FoodText("gula19", 100, 50, 19.9f, false)},
    });
    // EXPECT rather than ASSERT, because ASSERT macros return from the function and can't be used
    // in a constructor.
    EXPECT_TRUE(loaded);
    mission = &engine.CreateObject("GameSystems").AddComponent<MissionManager>();
    // Both levels are set here so the cases don't depend on the component's defaults. They are
    // compared differently: an index has to be above 70 (70 fails, 71 holds), while added sugar
    // counts from 20 itself.
    mission->highGlycemicImpact = 70.0f;
    mission->highAddedSugar = 20.0f;
    // One food per group, so a full plate needs all three foods and leaving one out leaves exactly
    // one group empty.
    groups = {{"Nasi & Mi", {"foods/nasi.json"}},
              {"Lauk", {"foods/tempe.json"}},
              {"Sayur", {"foods/bayam.json"}}};
  }

  // Today's account: one helping of each food named ("nasi" is foods/nasi.json).
  std::vector<DayIntake::Eaten> Ate(const std::vector<std::string>& ids) {
    std::vector<DayIntake::Eaten> eaten;
    for (const std::string& id : ids) {
      const FoodData* food = library.Get<FoodData>("foods/" + id + ".json");
      EXPECT_NE(food, nullptr) << id;
      // Each id becomes its own entry with a count of 1, so naming a food twice, as with the two
      // waters, gives two entries and not one with a count of 2.
      eaten.push_back({food, 1});
    }
    return eaten;
  }

  // Fills in the fixture's groups and mission, so a case varies only the vitals and the food. A
  // test that needs another setup changes the returned state afterwards.
  StudentState State(float bloodSugar, float energy, const std::vector<DayIntake::Eaten>& foods) {
    StudentState state;
    state.bloodSugar = bloodSugar;
    state.energy = energy;
    state.foods = foods;
    state.foodGroups = groups;
    state.mission = mission;
    return state;
  }

  ContentLibrary library;
  Engine engine;
  MissionManager* mission = nullptr;
  std::vector<PlaceFoodGroup> groups;
};

// This and the helpers below set a single field and leave the others at their defaults. A default
// condition tests nothing and holds for any student, so each result depends on the one field set.
TalkCondition BloodSugarAtLeast(float level) {
  TalkCondition when;
  when.bloodSugarAtLeast = level;
  return when;
}
TalkCondition BloodSugarBelow(float level) {
  TalkCondition when;
  when.bloodSugarBelow = level;
  return when;
}
TalkCondition EnergyAtLeast(float level) {
  TalkCondition when;
  when.energyAtLeast = level;
  return when;
}
TalkCondition EnergyBelow(float level) {
  TalkCondition when;
  when.energyBelow = level;
  return when;
}
TalkCondition Eaten(TalkMeal meal) {
  TalkCondition when;
  when.eaten = meal;
  return when;
}
// Every group named needs a helping: nasi and tempe without bayam fail the three-group condition.
TalkCondition AteFrom(std::vector<std::string> groups) {
  TalkCondition when;
  when.ateFromGroups = std::move(groups);
  return when;
}

// AtLeast includes its level and Below excludes it, so a pair at the same level splits the range
// with no gap or overlap: 140 passes AtLeast(140) and fails Below(140), and 139.9 does the
// reverse.
TEST_F(TalkChoiceTest, EachTestHoldsOnItsSideOfTheLevel) {
  struct Case {
    const char* what;
    TalkCondition when;
    float bloodSugar;
    float energy;
    std::vector<std::string> ate;
    bool holds;
  } const cases[] = {
      {"no test", TalkCondition{}, 50, 0, {}, true},
      {"blood sugar just under the AtLeast level", BloodSugarAtLeast(140), 139.9f, 700, {}, false},
      {"blood sugar at the AtLeast level", BloodSugarAtLeast(140), 140, 700, {}, true},
      {"blood sugar just under the Below level", BloodSugarBelow(140), 139.9f, 700, {}, true},
      {"blood sugar at the Below level", BloodSugarBelow(140), 140, 700, {}, false},
      {"energy just under the AtLeast level", EnergyAtLeast(400), 90, 399.9f, {}, false},
      {"energy at the AtLeast level", EnergyAtLeast(400), 90, 400, {}, true},
      {"energy just under the Below level", EnergyBelow(400), 90, 399.9f, {}, true},
      {"energy at the Below level", EnergyBelow(400), 90, 400, {}, false},
      {"nothing eaten", Eaten(TalkMeal::Nothing), 90, 700, {}, true},
      {"only water is not a meal", Eaten(TalkMeal::Nothing), 90, 700, {"air", "air"}, true},
      {"a sweet tea is something", Eaten(TalkMeal::Nothing), 90, 700, {"teh"}, false},
      {"any meal, nothing eaten", Eaten(TalkMeal::Any), 90, 700, {}, true},
      {"one sweet tea", Eaten(TalkMeal::OnlySweetDrinks), 90, 700, {"teh"}, true},
      {"sweet drinks and water",
       Eaten(TalkMeal::OnlySweetDrinks),
       90,
       700,
       {"teh", "air", "sirup"},
       true},
      {"nothing is not only sweet drinks", Eaten(TalkMeal::OnlySweetDrinks), 90, 700, {}, false},
      {"water is not a sweet drink", Eaten(TalkMeal::OnlySweetDrinks), 90, 700, {"air"}, false},
      {"milk has no added sugar",
       Eaten(TalkMeal::OnlySweetDrinks),
       90,
       700,
       {"teh", "susu"},
       false},
      {"a sweet tea with rice", Eaten(TalkMeal::OnlySweetDrinks), 90, 700, {"teh", "nasi"}, false},
      {"index above the mission's line",
       Eaten(TalkMeal::SugaryOrHighGlycemic),
       90,
       700,
       {"ig71"},
       true},
      {"index at the mission's line",
       Eaten(TalkMeal::SugaryOrHighGlycemic),
       90,
       700,
       {"ig70"},
       false},
      {"added sugar at the mission's line",
       Eaten(TalkMeal::SugaryOrHighGlycemic),
       90,
       700,
       {"gula20"},
       true},
      {"added sugar just under it",
       Eaten(TalkMeal::SugaryOrHighGlycemic),
       90,
       700,
       {"gula19"},
       false},
      {"white rice among others",
       Eaten(TalkMeal::SugaryOrHighGlycemic),
       90,
       700,
       {"tempe", "nasi"},
       true},
      {"a whole plate",
       AteFrom({"Nasi & Mi", "Lauk", "Sayur"}),
       90,
       700,
       {"bayam", "tempe", "nasi"},
       true},
      {"a plate without sayur",
       AteFrom({"Nasi & Mi", "Lauk", "Sayur"}),
       90,
       700,
       {"nasi", "tempe"},
       false},
      {"a group no place has", AteFrom({"Kue"}), 90, 700, {"nasi"}, false},
  };
  for (const Case& test : cases) {
    // Adds the case's name to a failure message, since all cases share the one EXPECT below.
    SCOPED_TRACE(test.what);
    // Kept in a named vector, so the helpings outlive the state built from them in the next
    // statement.
    const std::vector<DayIntake::Eaten> eaten = Ate(test.ate);
    EXPECT_EQ(Holds(test.when, State(test.bloodSugar, test.energy, eaten)), test.holds);
  }
}

TEST_F(TalkChoiceTest, WithoutTheMissionNoHelpingIsJudgedSugary) {
  // With the mission set, both would count: teh has 25 of sugar against 20, and ig71 an index of
  // 71 against 70. The levels come from the mission, so without it there is nothing to judge them
  // by.
  const std::vector<DayIntake::Eaten> eaten = Ate({"teh", "ig71"});
  StudentState state = State(150, 700, eaten);
  state.mission = nullptr;
  EXPECT_FALSE(Holds(Eaten(TalkMeal::SugaryOrHighGlycemic), state));
}

// The clinic's talks in their order: the first that fits plays, the last when none does.
TEST_F(TalkChoiceTest, TheFirstTalkThatFitsIsChosen) {
  // The tests within one condition must all hold. With nothing eaten, energy 300 picks this talk,
  // but 700 fails energyBelow and falls through to the last.
  TalkCondition weak = Eaten(TalkMeal::Nothing);
  weak.energyBelow = 400;
  TalkCondition spike = Eaten(TalkMeal::SugaryOrHighGlycemic);
  spike.bloodSugarAtLeast = 140;
  TalkCondition plate = AteFrom({"Nasi & Mi", "Lauk", "Sayur"});
  // Plate and spike share the level of 140 from opposite sides. The same nasi, tempe and bayam
  // give plate at 139.9, and spike at 140, where nasi's index of 74 also satisfies the meal test.
  plate.energyAtLeast = 400;
  plate.bloodSugarBelow = 140;
  // The dialogs are null because only the position matters here. The order decides overlaps: teh
  // alone at 150 fits both the second and third talks, and the second wins. The closing empty
  // condition catches everyone left.
  const std::vector<PlaceTalk> talks = {{weak, nullptr},
                                        {Eaten(TalkMeal::OnlySweetDrinks), nullptr},
                                        {spike, nullptr},
                                        {plate, nullptr},
                                        {TalkCondition{}, nullptr}};
  struct Case {
    const char* what;
    float bloodSugar;
    float energy;
    std::vector<std::string> ate;
    int talk;  // index in talks
  } const cases[] = {
      {"no breakfast, low on energy", 90, 300, {}, 0},
      {"no breakfast, energy left", 90, 700, {}, 4},
      {"sweet tea only", 130, 798, {"teh"}, 1},
      {"sweet tea only, in a spike: the earlier talk", 150, 798, {"teh"}, 1},
      {"high-index food in a spike", 150, 798, {"teh", "ig71"}, 2},
      {"high-index food under the spike line", 139.9f, 798, {"teh", "ig71"}, 4},
      {"a whole plate, well", 139.9f, 1100, {"nasi", "tempe", "bayam"}, 3},
      {"a whole plate of white rice in a spike", 140, 1100, {"nasi", "tempe", "bayam"}, 2},
      {"a whole plate, low on energy", 120, 399.9f, {"nasi", "tempe", "bayam"}, 4},
      {"rice and tempe only", 120, 1100, {"nasi", "tempe"}, 4},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const std::vector<DayIntake::Eaten> eaten = Ate(test.ate);
    const PlaceTalk* chosen = ChooseTalk(talks, State(test.bloodSugar, test.energy, eaten));
    // ASSERT, since the subtraction below is meaningless on null.
    ASSERT_NE(chosen, nullptr);
    // The chosen pointer points into talks itself, so its distance from the first element is the
    // index.
    EXPECT_EQ(chosen - talks.data(), test.talk);
  }
  const std::vector<DayIntake::Eaten> none;
  // With no talks there is nothing to fall back on, so the result is null and a caller has to
  // allow for it.
  EXPECT_EQ(ChooseTalk({}, State(90, 700, none)), nullptr);
}

// The component reads the student as they are at the moment of asking.
TEST_F(TalkChoiceTest, ChoosesFromTheLiveVitalsAndTheDaysAccount) {
  CaptureLogSink log;
  DialogData hungry;
  DialogData otherwise;
  Object& student = engine.CreateObject("Player");
  PlayerVitals& vitals = student.AddComponent<PlayerVitals>();
  DayIntake& intake = engine.CreateObject("Account").AddComponent<DayIntake>();
  TalkChoice& choice = engine.CreateObject("Talks").AddComponent<TalkChoice>();
  // The two dialogs are told apart by address, so they need no content.
  choice.talks = {{Eaten(TalkMeal::Nothing), &hungry}, {TalkCondition{}, &otherwise}};
  EXPECT_EQ(choice.Choose(), &hungry);  // unwired: a day not yet begun
  choice.vitals = &vitals;
  choice.intake = &intake;
  // Wiring alone changes nothing, as the account is still empty.
  EXPECT_EQ(choice.Choose(), &hungry);
  // Water is entered in the account but doesn't count as eaten, so the choice stays.
  intake.FoodEaten(*library.Get<FoodData>("foods/air.json"));
  EXPECT_EQ(choice.Choose(), &hungry);
  // The first real food makes the Nothing test fail. No frame runs and nothing is set again in
  // between, so the component must read the account on each call.
  intake.FoodEaten(*library.Get<FoodData>("foods/tempe.json"));
  EXPECT_EQ(choice.Choose(), &otherwise);

  choice.Play();  // no stage to play on
  // Compares the whole log, so the Choose calls above must have written nothing, including the one
  // made before wiring.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "TalkChoice on Talks: has no stage, so no talk is heard; set it in "
                             "the scene"}));
}

}  // namespace
}  // namespace larivex
