// The day's record of the body: the student's blood sugar at every fixed step of game time,
// the highest it went, and when each meal was eaten and each activity started. The end of the
// day draws it and asks it which food caused the highest spike.
#pragma once

#include <string>
#include <vector>

#include "Scripts/FoodData.h"
#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/StudentActivityData.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "systems/day/DayEvents.h"

namespace larivex {

class DayTimeline : public Component {
  LARIVEX_COMPONENT(DayTimeline)

 public:
  Ref<GameTimeController> clock;  // the day's clock; its hours place every entry
  Ref<PlayerVitals> vitals;       // whose blood sugar is followed
  Ref<DayEvents> events;          // tells of the meals, the activities and the day's end
  float sampleStepHours = 0.25f;  // game hours between two samples; positive
  float causeWindowHours = 2.0f;  // game hours before a peak in which a meal may have caused it

  struct Sample {
    float hour = 0.0f;        // clock hours since the midnight before the day began
    float bloodSugar = 0.0f;  // mg/dL
  };
  struct Meal {
    float hour = 0.0f;
    const FoodData* food = nullptr;
  };
  struct Activity {
    float hour = 0.0f;
    std::string name;
  };

  const std::vector<Sample>& samples() const { return samples_; }
  const std::vector<Meal>& meals() const { return meals_; }
  const std::vector<Activity>& activities() const { return activities_; }
  // The highest blood sugar of the day so far and when it was first reached; before Start,
  // hour and value 0.
  Sample peak() const { return peak_; }
  // The clock's time as hours since the midnight before the day began: from the start hour
  // on, past 24 late in the day. 0 without a clock.
  float ClockHour() const;
  // Records the last sample and stops recording; the day is over. Once only; the day's end
  // calls it.
  void Finish();
  bool finished() const { return finished_; }

  // The food eaten from windowHours before hour up to hour (both ends included) with the
  // highest glycemic load, the earlier of equals; nullptr when none was eaten then.
  static const FoodData* CauseOf(const std::vector<Meal>& meals, float hour, float windowHours);
  // The food that caused the peak, by CauseOf over this day's meals.
  const FoodData* PeakCause() const;
  // "07:30" for 7.5 hours; hours past 24 go round the clock.
  static std::string ClockText(float hour);

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  // Samples every step passed up to now, on the straight line from the last reading: a clock
  // that jumps ahead leaves no gap in the chart.
  void SampleUpTo(float hour, float bloodSugar);
  void NotePeak(float hour, float bloodSugar);

  std::vector<Sample> samples_;
  std::vector<Meal> meals_;
  std::vector<Activity> activities_;
  Sample peak_;
  Sample last_;  // the latest reading
  float nextSampleHour_ = 0.0f;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace larivex
