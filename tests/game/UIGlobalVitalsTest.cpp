// The vitals panel: the grade of each vital and its colour from the colour record, the
// rounded texts, the bar targets and their gliding in frames short enough never to finish
// an easing at once, and a panel destroyed while the vitals live on.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/GameRecords.h"
#include "Scripts/Player/UIGlobalVitals.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace larivex {
namespace {

// Each channel is compared within a millionth, not exactly: an expected value is written out by
// hand, while the panel multiplies a base by a grade factor, so 0.85 times 1.15 need not give the
// very float of 0.9775.
void ExpectColour(const Colour& found, const Colour& expected) {
  EXPECT_NEAR(found.r, expected.r, 1e-6f);
  EXPECT_NEAR(found.g, expected.g, 1e-6f);
  EXPECT_NEAR(found.b, expected.b, 1e-6f);
  EXPECT_NEAR(found.a, expected.a, 1e-6f);
}

enum class Vital { Calories, BloodSugar, Stamina, Consistency };

// A panel wired to a player, its fill images on its bars as the scene wires them.
struct PanelScene {
  // The batch lasts until the constructor returns, so creating the objects and wiring every
  // reference falls inside it. smoothSpeed is not set here; a test that depends on the gliding
  // speed sets it itself.
  PanelScene() {
    Engine::Batch batch(engine);
    vitals = &engine.CreateObject("Player").AddComponent<PlayerVitals>();
    panelObject = &engine.CreateObject("VitalsPanel");
    panel = &panelObject->AddComponent<UIGlobalVitals>();
    panel->colorConfig = &config;
    panel->player = vitals;
    // Slider and image are components of the same child object. The references are passed by
    // reference, so the assignments land in the panel's own fields, not in copies.
    const auto bar = [this](const char* name, Ref<Slider>& slider, Ref<Image>& fill) {
      Object& object = panelObject->CreateChild(name);
      slider = &object.AddComponent<Slider>();
      fill = &object.AddComponent<Image>();
    };
    bar("CaloriesBar", panel->caloriesBar, panel->caloriesFill);
    bar("BloodSugarBar", panel->bloodSugarBar, panel->bloodSugarFill);
    bar("StaminaBar", panel->staminaBar, panel->staminaFill);
    bar("ConsistencyBar", panel->consistencyBar, panel->consistencyFill);
    panel->caloriesText = &panelObject->CreateChild("CaloriesText").AddComponent<Text>();
    panel->bloodSugarText = &panelObject->CreateChild("BloodSugarText").AddComponent<Text>();
    panel->staminaText = &panelObject->CreateChild("StaminaText").AddComponent<Text>();
    panel->consistencyText = &panelObject->CreateChild("ConsistencyText").AddComponent<Text>();
  }

  // Returns the field itself, so a test can store any value, even one out of bounds. A plain write
  // announces nothing: the panel sees it on its next frame, or when the test invokes
  // OnVitalsChanged.
  static float& Field(PlayerVitals& vitals, Vital vital) {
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
  // Looks the reference up at the time of the call and dereferences it, so the image must still be
  // wired. Label works the same way for the texts.
  Image& Fill(Vital vital) {
    switch (vital) {
      case Vital::Calories:
        return *panel->caloriesFill;
      case Vital::BloodSugar:
        return *panel->bloodSugarFill;
      case Vital::Stamina:
        return *panel->staminaFill;
      case Vital::Consistency:
        break;
    }
    return *panel->consistencyFill;
  }
  Text& Label(Vital vital) {
    switch (vital) {
      case Vital::Calories:
        return *panel->caloriesText;
      case Vital::BloodSugar:
        return *panel->bloodSugarText;
      case Vital::Stamina:
        return *panel->staminaText;
      case Vital::Consistency:
        break;
    }
    return *panel->consistencyText;
  }
  // A private target, read as the simulator reads it.
  float Target(const char* name) {
    // A missing field fails the test but does not stop it, so the lookup is checked again before
    // use and -1 is returned, which no test here expects of a target. The value passes through
    // text and back, hence the float comparisons in the callers.
    const FieldInfo* field = panel->type().FindField(name);
    EXPECT_NE(field, nullptr) << name;
    return field != nullptr ? std::stof(field->get(*panel)) : -1.0f;
  }

  UIVitalsColorConfig config;  // outlives the engine and so the panel
  Engine engine;
  // Plain pointers to what the engine created. Nothing resets them when a test destroys the
  // object, so they must not be followed after that.
  PlayerVitals* vitals = nullptr;
  Object* panelObject = nullptr;
  UIGlobalVitals* panel = nullptr;
};

// The scene is a base class so that tests reach its members by name, while a test that needs
// several scenes can still build a PanelScene of its own.
class UIGlobalVitalsTest : public ::testing::Test, protected PanelScene {};

// The panel formats a text only when its number changes, yet a text someone else wrote over
// gets its number back on the next frame.
TEST_F(UIGlobalVitalsTest, ATextWrittenOverGetsItsNumberBack) {
  vitals->stamina = 80.0f;
  engine.RunFrame(0.02f);
  ASSERT_EQ(Label(Vital::Stamina).text(), "80 %");
  Label(Vital::Stamina).SetText("?");
  // Stamina has not changed since the last frame, so a check on the number alone would leave the
  // "?" standing.
  engine.RunFrame(0.02f);
  EXPECT_EQ(Label(Vital::Stamina).text(), "80 %");
  vitals->stamina = 79.4f;
  engine.RunFrame(0.02f);
  EXPECT_EQ(Label(Vital::Stamina).text(), "79 %");
}

TEST_F(UIGlobalVitalsTest, GradesEachVitalByItsUnroundedValueAndRoundsTheTextHalfToEven) {
  // Calories and blood sugar worsen upward, stamina and consistency downward, and a value exactly
  // on a boundary takes the worse grade. Calories 1999.5 already reads 2000 but keeps factor 1; at
  // 2000 the factor is 1.15, so red 0.85 becomes 0.9775 and alpha 1.15. Halves go to the even
  // neighbour: 72.5 reads 72, 73.5 reads 74.
  struct Case {
    Vital vital;
    float value;
    const char* text;
    Colour colour;  // with the record's class defaults
  } const cases[] = {
      {Vital::Calories, 1800.0f, "1800 / 3000 kcal", {0.85f, 0.2f, 0.2f, 1.0f}},
      {Vital::Calories, 1999.5f, "2000 / 3000 kcal", {0.85f, 0.2f, 0.2f, 1.0f}},
      {Vital::Calories, 2000.0f, "2000 / 3000 kcal", {0.9775f, 0.23f, 0.23f, 1.15f}},
      {Vital::Calories, 2499.5f, "2500 / 3000 kcal", {0.9775f, 0.23f, 0.23f, 1.15f}},
      {Vital::Calories, 2500.0f, "2500 / 3000 kcal", {1.1475f, 0.27f, 0.27f, 1.35f}},
      {Vital::Calories, 2500.5f, "2500 / 3000 kcal", {1.1475f, 0.27f, 0.27f, 1.35f}},
      {Vital::BloodSugar, 119.5f, "120 mg/dL", {0.2f, 0.45f, 0.85f, 1.0f}},
      {Vital::BloodSugar, 120.0f, "120 mg/dL", {0.23f, 0.5175f, 0.9775f, 1.15f}},
      {Vital::BloodSugar, 139.5f, "140 mg/dL", {0.23f, 0.5175f, 0.9775f, 1.15f}},
      {Vital::BloodSugar, 140.0f, "140 mg/dL", {0.27f, 0.6075f, 1.1475f, 1.35f}},
      {Vital::Stamina, 80.0f, "80 %", {0.2f, 0.7f, 0.3f, 1.0f}},
      {Vital::Stamina, 50.5f, "50 %", {0.2f, 0.7f, 0.3f, 1.0f}},
      {Vital::Stamina, 50.0f, "50 %", {0.23f, 0.805f, 0.345f, 1.15f}},
      {Vital::Stamina, 72.5f, "72 %", {0.2f, 0.7f, 0.3f, 1.0f}},
      {Vital::Stamina, 73.5f, "74 %", {0.2f, 0.7f, 0.3f, 1.0f}},
      {Vital::Stamina, 20.5f, "20 %", {0.23f, 0.805f, 0.345f, 1.15f}},
      {Vital::Stamina, 20.0f, "20 %", {0.27f, 0.945f, 0.405f, 1.35f}},
      {Vital::Consistency, 70.5f, "70 %", {0.9f, 0.75f, 0.2f, 1.0f}},
      {Vital::Consistency, 70.0f, "70 %", {1.035f, 0.8625f, 0.23f, 1.15f}},
      {Vital::Consistency, 40.5f, "40 %", {1.035f, 0.8625f, 0.23f, 1.15f}},
      {Vital::Consistency, 40.0f, "40 %", {1.215f, 1.0125f, 0.27f, 1.35f}},
      {Vital::Consistency, 0.5f, "0 %", {1.215f, 1.0125f, 0.27f, 1.35f}},
  };
  // All cases run on one panel, so each must replace the text and colour left by the case before
  // it, in whichever direction the grade moves.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vital " << static_cast<int>(c.vital) << " at " << c.value);
    Field(*vitals, c.vital) = c.value;
    engine.RunFrame(0.02f);
    EXPECT_EQ(Label(c.vital).text(), c.text);
    ExpectColour(Fill(c.vital).colour(), c.colour);
  }
}

TEST_F(UIGlobalVitalsTest, HandsEveryGradeFactorOverUnchangedAboveOne) {
  // Four different channels, alpha included, show that each is multiplied by itself. At stamina 10
  // the factor 2.5 turns 0.8 into 2.0 and alpha 0.9 into 2.25; a limit at 1 anywhere would fail
  // here.
  config.staminaBase = Colour{0.8f, 0.6f, 0.5f, 0.9f};
  config.normalMultiplier = 0.5f;
  config.warningMultiplier = 1.5f;
  config.dangerMultiplier = 2.5f;
  struct Case {
    float stamina;
    Colour colour;
  } const cases[] = {
      {60.0f, {0.4f, 0.3f, 0.25f, 0.45f}},
      {30.0f, {1.2f, 0.9f, 0.75f, 1.35f}},
      {10.0f, {2.0f, 1.5f, 1.25f, 2.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stamina " << c.stamina);
    vitals->stamina = c.stamina;
    engine.RunFrame(0.02f);
    ExpectColour(panel->staminaFill->colour(), c.colour);
  }
}

// Calories are divided by 3000, stamina and consistency by 100. Blood sugar is measured from 50
// over a span of 150: 125 gives 75 / 150 = 0.5, while 20 would give -0.2 and 260 would give 1.4,
// so both are held to the ends.
TEST_F(UIGlobalVitalsTest, TargetsAreEachVitalsShareOfItsBar) {
  struct Case {
    Vital vital;
    float value;
    const char* target;
    float expected;
  } const cases[] = {
      {Vital::Calories, 1800.0f, "calTarget", 0.6f},
      {Vital::Calories, 3300.0f, "calTarget", 1.1f},  // not limited
      {Vital::BloodSugar, 50.0f, "sugarTarget", 0.0f},
      {Vital::BloodSugar, 125.0f, "sugarTarget", 0.5f},
      {Vital::BloodSugar, 200.0f, "sugarTarget", 1.0f},
      {Vital::BloodSugar, 20.0f, "sugarTarget", 0.0f},   // limited below
      {Vital::BloodSugar, 260.0f, "sugarTarget", 1.0f},  // and above
      {Vital::Stamina, 80.0f, "staminaTarget", 0.8f},
      {Vital::Stamina, 130.0f, "staminaTarget", 1.3f},  // not limited
      {Vital::Consistency, 50.0f, "consistencyTarget", 0.5f},
      {Vital::Consistency, -10.0f, "consistencyTarget", -0.1f},  // not limited
  };
  EXPECT_EQ(Target("calTarget"), 0.0f);  // nothing before the step before the first frame
  // After this frame the panel is subscribed, so each Invoke below updates the targets with no
  // further frame.
  engine.RunFrame(0.02f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " at " << c.value);
    // Out of bounds too, as a start value may be: announced as a change would.
    Field(*vitals, c.vital) = c.value;
    vitals->OnVitalsChanged.Invoke();
    EXPECT_FLOAT_EQ(Target(c.target), c.expected);
  }
}

TEST_F(UIGlobalVitalsTest, TargetsFollowEveryChangeAtOnceAndTheLastOneWins) {
  engine.RunFrame(0.02f);
  // Stamina starts at 80, so the two changes leave 50 and then 40.
  vitals->ModifyStamina(-30.0f);
  EXPECT_FLOAT_EQ(Target("staminaTarget"), 0.5f);  // inside the change, before any frame
  vitals->ModifyStamina(-10.0f);
  EXPECT_FLOAT_EQ(Target("staminaTarget"), 0.4f);
  EXPECT_EQ(vitals->OnVitalsChanged.count(), 1);  // subscribed once, not once a frame
}

// From 0.2 with 0.4 left, a share of 5·0.02 = 0.1 adds 0.04, then 0.036, then 0.0324: each step is
// taken from what remains, so the bar slows as it nears 0.6. The share is held between 0 and 1;
// without the lower limit a smoothSpeed of -5 would drive the bar away from its target.
TEST_F(UIGlobalVitalsTest, BarsCoverTheirShareOfTheRemainingDistanceEachFrame) {
  // Calories 1800: target 0.6. With smoothSpeed 5 a bar covers 5·dt of what is left.
  struct Run {
    float smoothSpeed;
    float dt;
    float values[3];  // after each of three frames
  } const runs[] = {
      {5.0f, 0.02f, {0.24f, 0.276f, 0.3084f}},
      {5.0f, 0.1f, {0.4f, 0.5f, 0.55f}},
      {2.0f, 0.2f, {0.36f, 0.456f, 0.5136f}},
      {5.0f, 0.25f, {0.6f, 0.6f, 0.6f}},  // 5·0.25 is more than 1: there at once
      {0.0f, 0.02f, {0.2f, 0.2f, 0.2f}},  // never moves
      {-5.0f, 0.02f, {0.2f, 0.2f, 0.2f}},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(testing::Message() << "smoothSpeed " << run.smoothSpeed << ", dt " << run.dt);
    // A new scene for each run, since the bar position reached in one run would otherwise be the
    // start of the next. The speed and the bar's start must be set before its first frame.
    PanelScene fresh;
    fresh.panel->smoothSpeed = run.smoothSpeed;
    fresh.panel->caloriesBar->SetValue(0.2f);
    for (float expected : run.values) {
      fresh.engine.RunFrame(run.dt);
      EXPECT_NEAR(fresh.panel->caloriesBar->value(), expected, 1e-6f);
    }
  }
}

TEST_F(UIGlobalVitalsTest, EveryBarGlidesTowardItsOwnTargetWhileTextsFollowAtOnce) {
  panel->smoothSpeed = 5.0f;
  engine.RunFrame(0.02f);  // from 0: a tenth of the way
  EXPECT_NEAR(panel->caloriesBar->value(), 0.06f, 1e-6f);
  // Blood sugar starts at 100, a third of the way along its bar, and a tenth of that is covered.
  EXPECT_NEAR(panel->bloodSugarBar->value(), (100.0f - 50.0f) / 150.0f * 0.1f, 1e-6f);
  EXPECT_NEAR(panel->staminaBar->value(), 0.08f, 1e-6f);
  EXPECT_NEAR(panel->consistencyBar->value(), 0.05f, 1e-6f);
  // Two changes within one frame: the bar keeps gliding from where it is.
  vitals->ModifyConsistency(40.0f);
  // Consistency goes from 50 to 90 and back to 80. The bar aims at 0.8 from 0.05 and reaches
  // 0.125, while the text shows the final 80 at once.
  vitals->ModifyConsistency(-10.0f);
  engine.RunFrame(0.02f);
  EXPECT_NEAR(panel->consistencyBar->value(), 0.05f + (0.8f - 0.05f) * 0.1f, 1e-6f);
  EXPECT_EQ(panel->consistencyText->text(), "80 %");
}

TEST_F(UIGlobalVitalsTest, ADestroyedPanelLeavesTheVitalsItFollowed) {
  engine.RunFrame(0.02f);
  ASSERT_EQ(vitals->OnVitalsChanged.count(), 1);
  engine.Destroy(*panelObject);
  engine.RunFrame(0.02f);
  // Counted after a frame, so the test does not require the subscription to be gone the moment
  // Destroy returns.
  EXPECT_EQ(vitals->OnVitalsChanged.count(), 0);
  vitals->ModifyCalories(100.0f);  // would reach a panel that is gone
  engine.RunFrame(0.02f);
  EXPECT_EQ(vitals->calories, 1900.0f);
}

TEST_F(UIGlobalVitalsTest, APanelThatOutlivesItsVitalsSaysSoAndGoesQuietly) {
  CaptureLogSink log;
  engine.RunFrame(0.02f);
  // The panel's player field is never cleared by the test: a reference whose object was destroyed
  // counts as not set, and is reported just like one never wired.
  engine.Destroy(vitals->object());
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.02f);
  EXPECT_EQ(log.Count("UIGlobalVitals on VitalsPanel: needs 'player' set in the scene"), 1);
  // The panel now goes after the vitals it had subscribed to, so its own teardown must cope with
  // their absence.
  engine.Destroy(*panelObject);
  engine.RunFrame(0.02f);
  EXPECT_EQ(engine.Find("VitalsPanel"), nullptr);
}

TEST_F(UIGlobalVitalsTest, AMissingReferenceIsSaidOnceAndTheVitalsGoOn) {
  CaptureLogSink log;
  panel->player = nullptr;
  panel->staminaText = nullptr;
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.02f);
  // The whole log is compared, so three frames may add one line and nothing else, with both
  // missing names gathered in it in this order.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "UIGlobalVitals on VitalsPanel: needs 'player', 'staminaText' set in "
                             "the scene"}));
  EXPECT_EQ(vitals->OnVitalsChanged.count(), 0);
  // Wired later: the panel follows from then on.
  panel->player = vitals;
  panel->staminaText = &panelObject->CreateChild("Late").AddComponent<Text>();
  // The panel needs this frame to find its references complete and subscribe; only then does the
  // change below reach it at once, 80 - 30 giving 0.5.
  engine.RunFrame(0.02f);
  vitals->ModifyStamina(-30.0f);
  EXPECT_FLOAT_EQ(Target("staminaTarget"), 0.5f);
  EXPECT_EQ(vitals->OnVitalsChanged.count(), 1);
}

TEST(UIVitalsColorConfigTest, ReadsEveryFieldAndRefusesWhatIsNoColour) {
  RegisterGameRecords();
  {
    ContentLibrary library;
    // Colours come in two forms, an object with named channels or an array, and in both the alpha
    // may be left out, which makes it 1.
    ASSERT_TRUE(library.LoadText("ui/v.json", R"({"kind": "Larivex/UI/Vitals Color Config",
      "caloriesBase": {"r": 1, "g": 0.5, "b": 0, "a": 0.75}, "sugarBase": [0, 0, 1, 1],
      "staminaBase": [0, 1, 0], "consistencyBase": {"r": 0.1, "g": 0.2, "b": 0.3},
      "normalMultiplier": 0.9, "warningMultiplier": 1.2, "dangerMultiplier": 1.6})"));
    const auto* read = library.Get<UIVitalsColorConfig>("ui/v.json");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->caloriesBase, (Colour{1.0f, 0.5f, 0.0f, 0.75f}));
    EXPECT_EQ(read->sugarBase, (Colour{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(read->staminaBase, (Colour{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(read->consistencyBase, (Colour{0.1f, 0.2f, 0.3f, 1.0f}));
    // Exact comparison works here because the numbers are only read, not calculated with.
    EXPECT_EQ(read->normalMultiplier, 0.9f);
    EXPECT_EQ(read->warningMultiplier, 1.2f);
    EXPECT_EQ(read->dangerMultiplier, 1.6f);
  }
  // Base channels are limited to 0 to 1 on both sides, but a factor only from below: 1.6 was
  // accepted above. Each error names the path, the line and the offending field.
  struct Case {
    const char* text;
    const char* error;
  } const cases[] = {
      {R"({"kind": "Larivex/UI/Vitals Color Config", "sugarBase": [0, 1.2, 0, 1]})",
       "ui/v.json:1: sugarBase: each channel must be from 0 to 1"},
      {R"({"kind": "Larivex/UI/Vitals Color Config", "consistencyBase": [0, 0, -0.1, 1]})",
       "ui/v.json:1: consistencyBase: each channel must be from 0 to 1"},
      {R"({"kind": "Larivex/UI/Vitals Color Config", "dangerMultiplier": -1})",
       "ui/v.json:1: dangerMultiplier: must be 0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new library for each text, so the single expected error cannot be one left from an earlier
    // case.
    ContentLibrary library;
    EXPECT_FALSE(library.LoadText("ui/v.json", c.text));
    ASSERT_EQ(library.errors().size(), 1u);
    EXPECT_EQ(library.errors()[0].ToString(), c.error);
  }
}

}  // namespace
}  // namespace larivex
