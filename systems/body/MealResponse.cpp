#include "systems/body/MealResponse.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Scripts/Quest/QuestGoalType.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "systems/body/GlycemicLoad.h"
#include "systems/day/DayAmounts.h"

namespace larivex {

namespace {

constexpr double kMinutesPerHour = 60.0;
constexpr double kMovingSpeed = 0.1;     // units per second, as the movement effects count it
constexpr double kGoneRise = 1e-4;       // mg/dL: a helping with less than this left is over
constexpr double kSmallExponent = 1e-3;  // below this the exact forms lose digits: use series
// A fading uptake is held for at most this many game minutes at a time, so that one long step
// and many short ones agree.
constexpr double kFadingStepMinutes = 1.0;

std::string OneDecimal(double value) {
  return FloatToText(static_cast<float>(std::round(value * 10.0) / 10.0));
}

// Kept in double: a meal's grams are summed in it.
double NonNegativeAmount(float value) {
  return static_cast<double>(NonNegative(value));
}

}  // namespace

const ComponentType& MealResponse::StaticType() {
  static const ComponentType type =
      DescribeMealResponseSettings(Describe<MealResponse>("MealResponse")
                                       .Field("vitals", &MealResponse::vitals)
                                       .Field("clock", &MealResponse::clock)
                                       .Field("controller", &MealResponse::controller)
                                       .Field("events", &MealResponse::events))
          .ReadOnly("peakBloodSugar", &MealResponse::peakBloodSugar,
                    "it is the highest blood sugar seen")
          .ReadOnly("peakFood", &MealResponse::peakFood,
                    "it is the food that added most at the peak")
          .ReadOnly("spikeCount", &MealResponse::spikeCount,
                    "it counts each rise above spikeThreshold")
          .ReadOnly("mealRise", &MealResponse::mealRise, "it follows the meals eaten");
  return type;
}

bool MealResponse::Wired() {
  if (vitals && clock) return true;
  ReportWiringOnce("needs 'vitals' and 'clock' set in the scene; until then meals move nothing");
  return false;
}

void MealResponse::Start() {
  if (!Wired()) return;
  lastMinutes_ = ClockMinutes(*clock);
  lastMealMinutes_ = lastMinutes_;
  peakBloodSugar_ = vitals->bloodSugar;
  // Starting the day above the line is not a rise above it.
  spikeArmed_ = !(vitals->bloodSugar > spikeThreshold);
  started_ = true;
  if (events) {
    events->OnFoodEaten.Subscribe(*this, [this](const FoodData& food) { FoodEaten(food); });
    events->OnActivityStarted.Subscribe(
        *this, [this](const StudentActivityData& activity) { ActivityStarted(activity); });
    events->OnDayEnded.Subscribe(*this, [this] { DayEnded(); });
  } else {
    ReportWiringOnce("needs 'events' set in the scene; until then it hears of no meal");
  }
}

void MealResponse::FoodEaten(const FoodData& food) {
  if (!started_ || !isActiveAndEnabled()) return;
  const double carbohydrates = NonNegativeAmount(food.carbohydrates);
  const double load = GlycemicLoad(food);
  // Helpings soon after a meal's first one join it: its fat and protein slow them all.
  if (meals_.empty() || lastMinutes_ - meals_.back().firstMinute > mealWindowMinutes) {
    Meal meal;
    meal.firstMinute = lastMinutes_;
    meal.startTime = clock->GetTimeString();
    meals_.push_back(std::move(meal));
  }
  Meal& meal = meals_.back();
  meal.carbohydrates += carbohydrates;
  meal.fatAndProtein += NonNegativeAmount(food.fat) + NonNegativeAmount(food.protein);
  meal.fibre += NonNegativeAmount(food.fibre);
  meal.peakLogged = false;
  lastMealMinutes_ = lastMinutes_;
  Helping helping;
  helping.food = &food;
  helping.drink = food.drink;
  helping.gut = NonNegativeAmount(glucosePerLoad) * load;
  meal.helpings.push_back(helping);
  Log::Info("MealResponse: " + food.foodName + " eaten, glycemic load " + OneDecimal(load));
}

void MealResponse::ActivityStarted(const StudentActivityData& activity) {
  if (!started_ || !isActiveAndEnabled()) return;
  if (!(std::isfinite(activity.timeCost) && activity.timeCost > 0.0f)) return;
  MovingSpan span;
  span.minutesLeft = activity.timeCost;
  span.kcalPerMinute = NonNegativeAmount(activity.calorieBurn) / activity.timeCost;
  activities_.push_back(span);
}

void MealResponse::DayEnded() {
  if (!started_) return;
  if (spikeCount_ == spikesAtDayStart_) {
    if (QuestTrigger::Instance) {
      QuestTrigger::Instance->TriggerAvoidSugarSpike();
    } else {
      ReportWiringOnce(
          "no QuestTrigger in the scene, so a day without a spike counts for no "
          "quest; add a QuestTrigger to the scene");
    }
  }
  spikesAtDayStart_ = spikeCount_;
}

void MealResponse::Update(float /*dt*/) {
  if (!Wired()) return;
  if (!started_) Start();
  // The clock's own elapsed time, so a jump of the clock counts in full.
  const double now = ClockMinutes(*clock);
  const double minutes = std::max(0.0, now - lastMinutes_);
  lastMinutes_ = now;
  Advance(minutes, FrameKcalPerMinute());
  LogTurningMeals();
  Deliver(minutes);
  Watch();
}

double MealResponse::FrameKcalPerMinute() {
  if (!controller) return restingKcalPerMinute;
  if (!body_ || &body_->object() != &controller->object()) {
    body_ = controller->object().GetComponent<CharacterBody>();
    input_ = controller->object().GetComponent<CharacterInput>();
  }
  if (!body_) return restingKcalPerMinute;
  // Moving as the movement effects judge it: on the ground and faster than the threshold.
  const bool moving = controller->grounded() && body_->velocity().Length() > kMovingSpeed;
  if (!moving) return restingKcalPerMinute;
  return input_ && input_->sprint ? sprintingKcalPerMinute : walkingKcalPerMinute;
}

void MealResponse::Advance(double minutes, double frameKcalPerMinute) {
  while (minutes > 0.0) {
    double span = minutes;
    double kcalPerMinute = frameKcalPerMinute;
    if (!activities_.empty()) {
      MovingSpan& activity = activities_.front();
      span = std::min(span, activity.minutesLeft);
      kcalPerMinute = std::max(kcalPerMinute, activity.kcalPerMinute);
      activity.minutesLeft -= span;
      if (activity.minutesLeft <= 0.0) activities_.erase(activities_.begin());
    }
    Propagate(span, kcalPerMinute);
    minutes -= span;
  }
  for (Meal& meal : meals_)
    std::erase_if(meal.helpings, [](const Helping& helping) {
      return helping.gut + helping.passing + helping.blood < kGoneRise;
    });
  std::erase_if(meals_, [](const Meal& meal) { return meal.helpings.empty(); });
}

double MealResponse::AbsorptionPerHour(const Meal& meal) const {
  const double rate = NonNegativeAmount(sugarAbsorptionPerHour);
  if (meal.carbohydrates <= 0.0) return rate;
  return rate / (1.0 + (NonNegativeAmount(fatProteinSlowing) * meal.fatAndProtein +
                        NonNegativeAmount(fibreSlowing) * meal.fibre) /
                           meal.carbohydrates);
}

// Working muscles clear glucose faster while the student moves, and, when the uptake fades,
// for a while after; a fading uptake is held only for short steps.
void MealResponse::Propagate(double minutes, double kcalPerMinute) {
  if (minutes <= 0.0) return;
  const double aboveRest = std::max(0.0, kcalPerMinute - NonNegativeAmount(restingKcalPerMinute));
  const double uptake = NonNegativeAmount(movingUptakePerHour) * aboveRest;
  const double fading = NonNegativeAmount(movingAfterPerHour);
  if (fading <= 0.0) {
    PropagateAt(minutes, NonNegativeAmount(clearancePerHour) + uptake);
    return;
  }
  while (minutes > 0.0) {
    const double step = std::min(minutes, kFadingStepMinutes);
    PropagateAt(step, NonNegativeAmount(clearancePerHour) + std::max(uptakeAfter_, uptake));
    uptakeAfter_ = std::max(uptakeAfter_ * std::exp(-fading * step / kMinutesPerHour), uptake);
    minutes -= step;
  }
}

namespace {

// Over a span of t hours at absorption a and clearance c: what stays in the stomach (gut),
// and first = ∫ e^(-a s) e^(-c (t-s)) ds, second = ∫ s e^(-a s) e^(-c (t-s)) ds over 0..t.
struct Passage {
  double gut = 0.0;
  double first = 0.0;
  double second = 0.0;
};

Passage PassageOver(double a, double c, double t, double blood) {
  Passage passage;
  passage.gut = std::exp(-a * t);
  const double d = c - a;
  const double z = d * t;
  if (std::abs(z) < kSmallExponent) {
    passage.first = passage.gut * t * (1.0 - z / 2.0 + z * z / 6.0 - z * z * z / 24.0);
    passage.second = passage.gut * t * t * (0.5 - z / 6.0 + z * z / 24.0 - z * z * z / 120.0);
  } else {
    passage.first = (passage.gut - blood) / d;
    passage.second = (passage.gut * (z - 1.0) + blood) / (d * d);
  }
  return passage;
}

}  // namespace

// Stomach → gut → blood, each passing on at the helping's absorption rate a, the blood losing
// it at clearance c. Solved exactly over the span, so one long step equals many short ones.
void MealResponse::PropagateAt(double minutes, double clearance) {
  const double t = minutes / kMinutesPerHour;
  const double c = clearance;
  const double blood = std::exp(-c * t);
  const double drinkRate = NonNegativeAmount(sugarAbsorptionPerHour);
  const Passage drink = PassageOver(drinkRate, c, t, blood);
  for (Meal& meal : meals_) {
    const double mealRate = AbsorptionPerHour(meal);
    const Passage eaten = PassageOver(mealRate, c, t, blood);
    for (Helping& helping : meal.helpings) {
      const double a = helping.drink ? drinkRate : mealRate;
      const Passage& passage = helping.drink ? drink : eaten;
      helping.blood = helping.blood * blood +
                      a * (helping.passing * passage.first + a * helping.gut * passage.second);
      helping.passing = (helping.passing + a * helping.gut * t) * passage.gut;
      helping.gut *= passage.gut;
    }
  }
}

double MealResponse::MealsRise() const {
  double rise = 0.0;
  for (const Meal& meal : meals_)
    for (const Helping& helping : meal.helpings) rise += helping.blood;
  return rise;
}

void MealResponse::LogTurningMeals() {
  for (Meal& meal : meals_) {
    double rise = 0.0;
    for (const Helping& helping : meal.helpings) rise += helping.blood;
    if (!meal.peakLogged && rise < meal.lastRise) {
      meal.peakLogged = true;
      Log::Info("MealResponse: the meal of " + meal.startTime + " peaked at " +
                clock->GetTimeString() + ", +" + OneDecimal(meal.lastRise) + " mg/dL");
    }
    meal.lastRise = rise;
  }
}

// Each frame hands the vitals the curve's change since the last frame, plus the drift back
// toward fasting of everything else. Only what the vitals took counts as delivered, so a
// curve held at the top bound comes down only once it falls below it.
void MealResponse::Deliver(double minutes) {
  const double target = Levelled(MealsRise());
  const double before = vitals->bloodSugar;
  const double otherLevel = before - delivered_;
  const double back =
      -(otherLevel - RestingLevel()) *
      -std::expm1(-NonNegativeAmount(fastingReturnPerHour) * minutes / kMinutesPerHour);
  const float change = static_cast<float>(target - delivered_ + back);
  if (change == 0.0f) return;
  vitals->ModifyBloodSugar(change);
  delivered_ += static_cast<double>(vitals->bloodSugar) - before - back;
  // A fall the lower bound held back is not owed: a meal never ends lower than it began.
  if (delivered_ > target && vitals->bloodSugar <= PlayerVitals::kMinBloodSugar)
    delivered_ = target;
}

double MealResponse::Levelled(double rise) const {
  const double most = NonNegativeAmount(saturationRise);
  if (most <= 0.0) return rise;
  return most * std::tanh(rise / most);
}

// A healthy liver holds blood sugar at the fasting level, and, long after the last meal, at the
// low end of normal; never lower.
double MealResponse::RestingLevel() const {
  const double hungryAfter = NonNegativeAmount(hungryAfterHours) * kMinutesPerHour;
  if (hungryAfter > 0.0 && lastMinutes_ - lastMealMinutes_ > hungryAfter) return hungryBloodSugar;
  return fastingBloodSugar;
}

const FoodData* MealResponse::LargestContributor() const {
  std::map<const FoodData*, double> byFood;
  for (const Meal& meal : meals_)
    for (const Helping& helping : meal.helpings) byFood[helping.food] += helping.blood;
  const FoodData* largest = nullptr;
  double most = 0.0;
  for (const auto& [food, rise] : byFood) {
    if (rise > most) {
      most = rise;
      largest = food;
    }
  }
  return largest;
}

void MealResponse::Watch() {
  const float level = vitals->bloodSugar;
  if (level > peakBloodSugar_) {
    peakBloodSugar_ = level;
    peakFood_ = LargestContributor();
  }
  if (spikeArmed_ && level > spikeThreshold) {
    spikeArmed_ = false;
    ++spikeCount_;
    Log::Info("MealResponse: sugar spike, blood sugar " + OneDecimal(level) + " at " +
              clock->GetTimeString());
    if (QuestTrigger::Instance) {
      QuestTrigger::Instance->TriggerAvoidSugarSpikeFail();
    } else {
      ReportWiringOnce(
          "no QuestTrigger in the scene, so a spike fails no quest; add a "
          "QuestTrigger to the scene");
    }
  } else if (!spikeArmed_ && level < spikeThreshold - spikeRearmMargin) {
    spikeArmed_ = true;
  }
}

}  // namespace larivex
