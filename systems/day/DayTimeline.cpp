/*
 * Records the day's blood sugar as samples at even steps, along with its peak, meals and
 * activities. Start takes the first reading and subscribes; from then on each update notes the
 * peak and fills in the samples due. Finish takes a last reading and closes the record, after
 * which nothing more is added. PeakCause then looks back from the peak through the meals.
 */
#include "systems/day/DayTimeline.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"
#include "systems/body/GlycemicLoad.h"

namespace larivex {

const ComponentType& DayTimeline::StaticType() {
  static const ComponentType type =
      Describe<DayTimeline>("DayTimeline")
          .Field("clock", &DayTimeline::clock)
          .Field("vitals", &DayTimeline::vitals)
          .Field("events", &DayTimeline::events)
          .Field("sampleStepHours", &DayTimeline::sampleStepHours)
          .Field("causeWindowHours", &DayTimeline::causeWindowHours)
          .ReadOnly(
              "sampleCount",
              [](const DayTimeline& t) { return static_cast<int>(t.samples_.size()); },
              "the day's clock adds samples")
          .ReadOnly(
              "peakBloodSugar", [](const DayTimeline& t) { return t.peak_.bloodSugar; },
              "the student's blood sugar sets it")
          .ReadOnly(
              "peakHour", [](const DayTimeline& t) { return t.peak_.hour; },
              "the student's blood sugar sets it")
          .ReadOnly(
              "peakCause",
              [](const DayTimeline& t) {
                const FoodData* food = t.PeakCause();
                return food != nullptr ? food->foodName : std::string();
              },
              "the meals eaten before the peak set it")
          .Operation("Finish", &DayTimeline::Finish);
  return type;
}

// The hour runs on past midnight instead of wrapping, so later readings compare as later: start 7
// and currentTime01 0.75 give 25. ClockText wraps it for display.
float DayTimeline::ClockHour() const {
  if (!clock) return 0.0f;
  return static_cast<float>(clock->startHour) + clock->currentTime01 * 24.0f;
}

void DayTimeline::Start() {
  if (!clock || !vitals || !events) {
    ReportWiringOnce(
        "needs 'clock', 'vitals' and 'events' set in the scene; the day goes unrecorded");
    return;
  }
  started_ = true;
  const float hour = ClockHour();
  last_ = {hour, vitals->bloodSugar};
  // The first reading is the peak to beat, so a day on which the sugar only falls still has one.
  peak_ = last_;
  samples_.push_back(last_);
  nextSampleHour_ = hour + sampleStepHours;
  // Catches a rise that is gone again by the next Update.
  vitals->OnVitalsChanged.Subscribe(*this, [this] {
    if (!finished_ && vitals) NotePeak(ClockHour(), vitals->bloodSugar);
  });
  events->OnFoodEaten.Subscribe(*this, [this](const FoodData& food) {
    if (!finished_) meals_.push_back({ClockHour(), &food});
  });
  events->OnActivityStarted.Subscribe(*this, [this](const StudentActivityData& activity) {
    if (!finished_) activities_.push_back({ClockHour(), activity.activityName});
  });
  events->OnDayEnded.Subscribe(*this, [this] { Finish(); });
}

void DayTimeline::Update(float /*dt*/) {
  if (!started_ || finished_ || !vitals) return;
  const float hour = ClockHour();
  NotePeak(hour, vitals->bloodSugar);
  SampleUpTo(hour, vitals->bloodSugar);
}

void DayTimeline::SampleUpTo(float hour, float bloodSugar) {
  // A step that is not positive would never pass the clock: one sample a reading instead.
  const float step = sampleStepHours > 0.0f ? sampleStepHours : 0.0f;
  // Fills each step the clock has passed, on a straight line between two readings. From 100 at
  // hour 8 to 120 at hour 9, with steps of 0.5, hour 8.5 gets 110 and hour 9 gets 120.
  while (step > 0.0f && nextSampleHour_ <= hour) {
    const float span = hour - last_.hour;
    // With no time between the readings there is nothing to divide by, so the new value is taken
    // whole.
    const float share = span > 0.0f ? (nextSampleHour_ - last_.hour) / span : 1.0f;
    samples_.push_back(
        {nextSampleHour_, last_.bloodSugar + (bloodSugar - last_.bloodSugar) * share});
    nextSampleHour_ += step;
  }
  if (step <= 0.0f && hour > last_.hour) samples_.push_back({hour, bloodSugar});
  // Moved on only after the loop, which still measures from the previous reading.
  last_ = {hour, bloodSugar};
}

void DayTimeline::NotePeak(float hour, float bloodSugar) {
  // Strictly greater, so of equal peaks the earliest hour stays.
  if (bloodSugar > peak_.bloodSugar) peak_ = {hour, bloodSugar};
}

void DayTimeline::Finish() {
  // Past this check samples_ holds at least the reading from Start, which back() below relies on.
  if (!started_ || finished_) return;
  if (vitals) {
    const float hour = ClockHour();
    NotePeak(hour, vitals->bloodSugar);
    SampleUpTo(hour, vitals->bloodSugar);
    // The day's last reading closes the chart, also between two steps.
    if (samples_.back().hour < hour) samples_.push_back({hour, vitals->bloodSugar});
  }
  finished_ = true;
}

const FoodData* DayTimeline::CauseOf(const std::vector<Meal>& meals, float hour,
                                     float windowHours) {
  const FoodData* cause = nullptr;
  double highest = 0.0;
  for (const Meal& meal : meals) {
    // Both ends of the window count: for a peak at 13.5 and a window of 2 hours, meals from 11.5
    // to 13.5 qualify.
    if (meal.food == nullptr || meal.hour > hour || hour - meal.hour > windowHours) continue;
    const double load = GlycemicLoad(*meal.food);
    // The first meal in the window is taken whatever its load, so even a load of 0 can be the
    // cause; on a tie the earlier entry stays.
    if (cause == nullptr || load > highest) {
      cause = meal.food;
      highest = load;
    }
  }
  return cause;
}

const FoodData* DayTimeline::PeakCause() const {
  return CauseOf(meals_, peak_.hour, causeWindowHours);
}

std::string DayTimeline::ClockText(float hour) {
  const int minutes = FloorToInt(hour * 60.0f);
  // Hour 25.5 is minute 1530, which wraps to 90 and reads "01:30"; adding 1440 does the same for
  // negative hours.
  const int dayMinutes = ((minutes % 1440) + 1440) % 1440;
  return Format("{0:00}:{1:00}", dayMinutes / 60, dayMinutes % 60);
}

}  // namespace larivex
