// The vitals change rule: add, clamp (lower bound first), store, notify on every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Player/PlayerVitals.h"
#include "platform/core/Engine.h"

namespace larivex {
namespace {

enum class Vital { Calories, BloodSugar, Stamina, Consistency };

struct ChangeCase {
  Vital vital;
  float start;
  float change;
  float expected;
};

// Returns a reference, so a test can read a vital and can also set it directly, past the clamping
// and the notification. Consistency leaves the switch and is returned at the end, which gives
// every path a return value.
float& Field(PlayerVitals& vitals, Vital vital) {
  switch (vital) {
    case Vital::Calories:
      return vitals.calories;
    case Vital::BloodSugar:
      return vitals.bloodSugar;
    case Vital::Stamina:
      return vitals.stamina;
    case Vital::Consistency:
      break;
  }
  return vitals.consistency;
}

void Modify(PlayerVitals& vitals, Vital vital, float value) {
  switch (vital) {
    case Vital::Calories:
      return vitals.ModifyCalories(value);
    case Vital::BloodSugar:
      return vitals.ModifyBloodSugar(value);
    case Vital::Stamina:
      return vitals.ModifyStamina(value);
    case Vital::Consistency:
      return vitals.ModifyConsistency(value);
  }
}

TEST(PlayerVitalsDefaults, AreTheClassStartValues) {
  Engine engine;
  PlayerVitals& vitals = engine.CreateObject("Player").AddComponent<PlayerVitals>();
  EXPECT_EQ(vitals.calories, 1800.0f);
  EXPECT_EQ(vitals.bloodSugar, 100.0f);
  EXPECT_EQ(vitals.stamina, 80.0f);
  EXPECT_EQ(vitals.consistency, 50.0f);
}

// The bounds belong to the range: calories 0 to 3000, blood sugar 50 to 200, stamina and
// consistency up to 100. Blood sugar at 100 with a change of -80 would be 20 and stops at 50. A
// change that moves nothing, such as 3000 + 1 or 80 + 0, still notifies once.
TEST(PlayerVitalsRule, ClampsToInclusiveBoundsAndNotifiesEveryChange) {
  const ChangeCase cases[] = {
      {Vital::Calories, 1800.0f, 2000.0f, 3000.0f}, {Vital::Calories, 3000.0f, 1.0f, 3000.0f},
      {Vital::Calories, 10.0f, -20.0f, 0.0f},       {Vital::BloodSugar, 100.0f, -80.0f, 50.0f},
      {Vital::BloodSugar, 198.0f, 5.0f, 200.0f},    {Vital::Stamina, 5.0f, -10.0f, 0.0f},
      {Vital::Stamina, 90.0f, 10.0f, 100.0f},       {Vital::Stamina, 80.0f, 0.0f, 80.0f},
      {Vital::Consistency, 99.5f, 1.0f, 100.0f},    {Vital::Consistency, 50.0f, 0.25f, 50.25f},
  };
  for (const ChangeCase& c : cases) {
    Engine engine;
    PlayerVitals& vitals = engine.CreateObject("Player").AddComponent<PlayerVitals>();
    // The start value is written before anyone subscribes and without a Modify call, so the count
    // covers the one change under test.
    Field(vitals, c.vital) = c.start;
    int notified = 0;
    vitals.OnVitalsChanged.Subscribe([&] { ++notified; });
    Modify(vitals, c.vital, c.change);
    EXPECT_EQ(Field(vitals, c.vital), c.expected) << "start " << c.start << " change " << c.change;
    EXPECT_EQ(notified, 1) << "start " << c.start << " change " << c.change;
  }
}

TEST(PlayerVitalsRule, HugeChangesStopAtTheBounds) {
  Engine engine;
  PlayerVitals& vitals = engine.CreateObject("Player").AddComponent<PlayerVitals>();
  // The sum is far outside the range but still finite, so the clamp brings it back to a bound, and
  // the second change starts again from 0.
  vitals.ModifyStamina(-1e30f);
  EXPECT_EQ(vitals.stamina, 0.0f);
  vitals.ModifyStamina(1e30f);
  EXPECT_EQ(vitals.stamina, 100.0f);
}

TEST(PlayerVitalsRule, ListenersRunInOrderAndSeeEachChangeApplied) {
  Engine engine;
  PlayerVitals& vitals = engine.CreateObject("Player").AddComponent<PlayerVitals>();
  std::vector<std::string> seen;
  vitals.OnVitalsChanged.Subscribe(
      [&] { seen.push_back("a " + std::to_string(static_cast<int>(vitals.stamina))); });
  vitals.OnVitalsChanged.Subscribe(
      [&] { seen.push_back("b " + std::to_string(static_cast<int>(vitals.bloodSugar))); });
  // Each change calls both listeners in the order they subscribed, after the new value is stored:
  // the first change gives "a 70", "b 100" and the second "a 70", "b 105". The cast to int cuts
  // the decimals.
  vitals.ModifyStamina(-10.0f);
  vitals.ModifyBloodSugar(5.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"a 70", "b 100", "a 70", "b 105"}));
}

}  // namespace
}  // namespace larivex
