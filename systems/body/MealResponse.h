// How meals move the student's blood sugar over the game hours after them. Each helping's
// sugar passes from the gut into the blood and is cleared again; its glycemic load sets how
// much, and fat, protein and fibre in its meal slow the passage, so a sweet drink spikes fast
// and high while rice with tempe rises slowly and lower; a drink leaves the stomach ahead of
// its meal. A bigger load rises more, but not in proportion. Working muscles clear it faster,
// for a while after moving too, so moving after a meal blunts the rest of its rise. Whatever
// else moved blood sugar drifts back to the fasting level, or, hours after the last meal, to
// the low end of normal. Rising above the spike line fails the day's spike quest; a day
// without a spike counts for it.
#pragma once

#include <string>
#include <vector>

#include "Scripts/FoodData.h"
#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/StudentActivityData.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "systems/body/MealResponseSettings.h"
#include "systems/day/DayEvents.h"

namespace larivex {

class MealResponse : public Component, public MealResponseSettings {
  LARIVEX_COMPONENT(MealResponse)

 public:
  // The numbers of the model are the MealResponseSettings fields (from content).
  Ref<PlayerVitals> vitals;               // whose blood sugar the meals move
  Ref<GameTimeController> clock;          // the model runs on game time
  Ref<ThirdPersonController> controller;  // the student: walking and sprinting blunt a rise
  Ref<DayEvents> events;                  // meals, activities and the day's end

  // The highest blood sugar since the day began (mg/dL), and the food whose curve added the
  // most to it at that moment (nullptr when no meal did).
  float peakBloodSugar() const { return peakBloodSugar_; }
  const FoodData* peakFood() const { return peakFood_; }
  int spikeCount() const { return spikeCount_; }  // spikes since the day began
  // What the meals add to blood sugar now, mg/dL: the curve as delivered so far.
  float mealRise() const { return static_cast<float>(delivered_); }

  // One helping, eaten now: its curve starts.
  void FoodEaten(const FoodData& food);
  // Its minutes, from now, count as moving at its calories per minute.
  void ActivityStarted(const StudentActivityData& activity);
  // A day without a spike counts for the spike quests.
  void DayEnded();

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  struct Helping {
    const FoodData* food = nullptr;
    bool drink = false;    // passes at the unslowed rate
    double gut = 0.0;      // mg/dL still in the stomach
    double passing = 0.0;  // mg/dL in the gut on its way to the blood
    double blood = 0.0;    // mg/dL this helping adds to blood sugar now
  };
  struct Meal {
    double firstMinute = 0.0;    // game minute of its first helping
    std::string startTime;       // clock text of its first helping
    double carbohydrates = 0.0;  // g, all helpings
    double fatAndProtein = 0.0;  // g, all helpings
    double fibre = 0.0;          // g, all helpings
    std::vector<Helping> helpings;
    double lastRise = 0.0;  // mg/dL at the last frame, to see the curve turn
    bool peakLogged = false;
  };
  struct MovingSpan {
    double minutesLeft = 0.0;
    double kcalPerMinute = 0.0;
  };

  bool Wired();
  double FrameKcalPerMinute();
  void Advance(double minutes, double frameKcalPerMinute);
  void Propagate(double minutes, double kcalPerMinute);
  void PropagateAt(double minutes, double clearance);
  double AbsorptionPerHour(const Meal& meal) const;
  double MealsRise() const;
  double Levelled(double rise) const;
  double RestingLevel() const;
  void Deliver(double minutes);
  void LogTurningMeals();
  void Watch();
  const FoodData* LargestContributor() const;

  std::vector<Meal> meals_;
  std::vector<MovingSpan> activities_;  // announced, not yet lived through, in order
  double lastMinutes_ = 0.0;            // game minute the model has reached
  double delivered_ = 0.0;              // mg/dL of the meals' curve already in blood sugar
  double lastMealMinutes_ = 0.0;        // game minute of the last helping, or of the start
  double uptakeAfter_ = 0.0;            // per hour: muscles' extra clearance still fading
  float peakBloodSugar_ = 0.0f;
  const FoodData* peakFood_ = nullptr;
  int spikeCount_ = 0;
  int spikesAtDayStart_ = 0;
  bool spikeArmed_ = true;
  bool started_ = false;
  Ref<CharacterBody> body_;
  Ref<CharacterInput> input_;
};

}  // namespace larivex
