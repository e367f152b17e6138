// The vitals' grades in words: each word follows the same boundaries as the fill colours (the
// boundary value already the worse grade), a warning said as high for calories and blood sugar
// and as low for stamina and consistency, and the words follow the vitals frame by frame.
#include "systems/body/VitalGradeWords.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace larivex {
namespace {

struct GradeScene {
  GradeScene() {
    Engine::Batch batch(engine);
    vitals = &engine.CreateObject("Player").AddComponent<PlayerVitals>();
    Object& panel = engine.CreateObject("Vitals");
    words = &panel.AddComponent<VitalGradeWords>();
    words->player = vitals;
    words->caloriesText = &panel.CreateChild("Calories").AddComponent<Text>();
    words->bloodSugarText = &panel.CreateChild("BloodSugar").AddComponent<Text>();
    words->staminaText = &panel.CreateChild("Stamina").AddComponent<Text>();
    words->consistencyText = &panel.CreateChild("Consistency").AddComponent<Text>();
  }

  Engine engine;
  PlayerVitals* vitals = nullptr;
  VitalGradeWords* words = nullptr;
};

TEST(VitalGradeWords, EachWordFollowsTheGradeBoundaries) {
  enum Vital { kCalories, kSugar, kStamina, kConsistency };
  struct Case {
    Vital vital;
    float value;
    const char* word;
  } const cases[] = {
      {kCalories, 1999.5f, "Normal"},  {kCalories, 2000.0f, "Tinggi"},
      {kCalories, 2499.5f, "Tinggi"},  {kCalories, 2500.0f, "Bahaya"},
      {kSugar, 119.5f, "Normal"},      {kSugar, 120.0f, "Tinggi"},
      {kSugar, 139.5f, "Tinggi"},      {kSugar, 140.0f, "Bahaya"},
      {kStamina, 50.5f, "Normal"},     {kStamina, 50.0f, "Rendah"},
      {kStamina, 20.5f, "Rendah"},     {kStamina, 20.0f, "Bahaya"},
      {kConsistency, 70.5f, "Normal"}, {kConsistency, 70.0f, "Rendah"},
      {kConsistency, 40.5f, "Rendah"}, {kConsistency, 40.0f, "Bahaya"},
  };
  for (const Case& c : cases) {
    GradeScene scene;
    PlayerVitals& v = *scene.vitals;
    float* field[] = {&v.calories, &v.bloodSugar, &v.stamina, &v.consistency};
    Ref<Text>* text[] = {&scene.words->caloriesText, &scene.words->bloodSugarText,
                         &scene.words->staminaText, &scene.words->consistencyText};
    *field[c.vital] = c.value;
    scene.engine.RunFrame(0.02f);
    EXPECT_EQ((*text[c.vital])->text(), c.word) << "vital " << c.vital << " at " << c.value;
  }
}

TEST(VitalGradeWords, TheWordsFollowTheVitalsEveryFrame) {
  GradeScene scene;
  scene.engine.RunFrame(0.02f);
  // The student's start: every vital normal.
  EXPECT_EQ(scene.words->caloriesText->text(), "Normal");
  EXPECT_EQ(scene.words->staminaText->text(), "Normal");
  EXPECT_EQ(scene.words->consistencyText->text(), "Rendah");  // 50 of 100 is already low
  scene.vitals->bloodSugar = 150.0f;
  scene.vitals->stamina = 10.0f;
  scene.engine.RunFrame(0.02f);
  EXPECT_EQ(scene.words->bloodSugarText->text(), "Bahaya");
  EXPECT_EQ(scene.words->staminaText->text(), "Bahaya");
  scene.vitals->bloodSugar = 100.0f;
  scene.engine.RunFrame(0.02f);
  EXPECT_EQ(scene.words->bloodSugarText->text(), "Normal");
}

}  // namespace
}  // namespace larivex
