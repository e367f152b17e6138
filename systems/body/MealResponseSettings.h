// The numbers by which a meal moves the student's blood sugar, shared by the authored record
// and the component that plays them out. content/README.md says where each one comes from.
#pragma once

namespace larivex {

struct MealResponseSettings {
  float fastingBloodSugar = 100.0f;  // mg/dL the body returns to; 50 to 200
  // mg/dL of glucose that one unit of glycemic load (GI × carbohydrate g ÷ 100) brings into
  // the blood; the curve's area and height scale with it. 0 to 10
  float glucosePerLoad = 1.61f;
  float sugarAbsorptionPerHour = 5.0f;  // per game hour: gut to blood, sugar alone; above 0
  // How much fat and protein slow that: the rate is divided by 1 + this × (fat + protein
  // grams ÷ carbohydrate grams) of the whole meal. 0 to 50
  float fatProteinSlowing = 4.9f;
  float clearancePerHour = 2.0f;       // per game hour: a meal's glucose leaving the blood; above 0
  float mealWindowMinutes = 30.0f;     // game minutes after a meal's first helping that join it
  float restingKcalPerMinute = 0.83f;  // kcal per minute at rest: below it nothing is blunted
  float walkingKcalPerMinute = 3.33f;  // kcal per minute while the student walks
  float sprintingKcalPerMinute = 5.83f;  // kcal per minute while the student sprints
  // Per game hour, for each kcal per minute above rest: how much faster working muscles take
  // a meal's glucose out of the blood. 0 to 60
  float movingUptakePerHour = 2.0f;
  // Per game hour: how fast any other rise or fall (walking, penalties, the night) drifts back
  // to the fasting level. 0 to 60
  float fastingReturnPerHour = 1.0f;
  // How much fibre slows a meal, as fat and protein do: 1 + this × (fibre grams ÷
  // carbohydrate grams) more on the divisor. 0 to 50
  float fibreSlowing = 0.0f;
  // mg/dL toward which the meals' summed rise levels off, so a bigger load rises more but not
  // in proportion (rise shown = this × tanh(rise ÷ this)); 0: the rise is the sum. 0 to 150
  float saturationRise = 0.0f;
  // Per game hour: how fast working muscles' extra uptake fades once the student stops
  // moving; 0: it stops with the moving. 0 to 60
  float movingAfterPerHour = 0.0f;
  // After this many game hours without a meal (the day's start counts as one), blood sugar
  // drifts to hungryBloodSugar instead of the fasting level, as a liver holds it low-normal;
  // 0: never
  float hungryAfterHours = 0.0f;
  float hungryBloodSugar = 100.0f;  // mg/dL; 50 to 200
  float spikeThreshold = 140.0f;    // mg/dL: rising above it is a sugar spike; 50 to 200
  float spikeRearmMargin = 10.0f;   // mg/dL below the threshold before a new spike can count
};

// Names every setting on a description, a component's or a record's, so both read and write
// the same fields under the same names.
// A description made in the same expression (a temporary) is fine: it lives to its end.
template <class Description>
auto& DescribeMealResponseSettings(Description&& description) {
  return description.Field("fastingBloodSugar", &MealResponseSettings::fastingBloodSugar)
      .Field("glucosePerLoad", &MealResponseSettings::glucosePerLoad)
      .Field("sugarAbsorptionPerHour", &MealResponseSettings::sugarAbsorptionPerHour)
      .Field("fatProteinSlowing", &MealResponseSettings::fatProteinSlowing)
      .Field("clearancePerHour", &MealResponseSettings::clearancePerHour)
      .Field("mealWindowMinutes", &MealResponseSettings::mealWindowMinutes)
      .Field("restingKcalPerMinute", &MealResponseSettings::restingKcalPerMinute)
      .Field("walkingKcalPerMinute", &MealResponseSettings::walkingKcalPerMinute)
      .Field("sprintingKcalPerMinute", &MealResponseSettings::sprintingKcalPerMinute)
      .Field("movingUptakePerHour", &MealResponseSettings::movingUptakePerHour)
      .Field("fastingReturnPerHour", &MealResponseSettings::fastingReturnPerHour)
      .Field("fibreSlowing", &MealResponseSettings::fibreSlowing)
      .Field("saturationRise", &MealResponseSettings::saturationRise)
      .Field("movingAfterPerHour", &MealResponseSettings::movingAfterPerHour)
      .Field("hungryAfterHours", &MealResponseSettings::hungryAfterHours)
      .Field("hungryBloodSugar", &MealResponseSettings::hungryBloodSugar)
      .Field("spikeThreshold", &MealResponseSettings::spikeThreshold)
      .Field("spikeRearmMargin", &MealResponseSettings::spikeRearmMargin);
}

}  // namespace larivex
