/*
 * Fills the end-of-day panel from the evaluation, the mission, the timeline and the player record,
 * then makes it visible. Show writes the summary and verdict, has ShowDay add the chart, spike
 * text and advice, and activates the object last, when its contents are in place. The two methods
 * check their references separately: a gap in Show's four keeps the panel from being shown, while
 * a gap in ShowDay's four leaves out only the day's part. The chart's band and line and the choice
 * of spike text all take their level from advice.spikeBloodSugar, so they agree on what a spike
 * is.
 */
#include "scenes/EndOfDayScreen.h"

#include <algorithm>
#include <vector>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/text/Format.h"

namespace larivex {

void EndOfDayScreen::Show() {
  if (!evaluation || !mission || !summaryText || !verdictText) {
    ReportWiringOnce(
        "needs 'evaluation', 'mission', 'summaryText' and 'verdictText' set in the scene");
    return;
  }
  summaryText->SetText(evaluation->GetEvaluationSummary());
  verdictText->SetText(
      Format(mission->IsMissionSuccess() ? successText : failText, mission->targetCalories));
  ShowDay();
  object().SetActive(true);
}

void EndOfDayScreen::ShowDay() {
  if (!timeline || !chart || !spikeText || !adviceText) {
    ReportWiringOnce(
        "needs 'timeline', 'chart', 'spikeText' and 'adviceText' set in the scene; the day's "
        "blood sugar is not shown");
    return;
  }
  const auto& samples = timeline->samples();
  std::vector<ChartPoint> points;
  points.reserve(samples.size());
  for (const DayTimeline::Sample& sample : samples)
    points.push_back({sample.hour, sample.bloodSugar});
  // The meals and activities in the order they happened; a meal before an activity at the
  // same minute.
  std::vector<ChartMark> marks;
  for (const DayTimeline::Meal& meal : timeline->meals())
    marks.push_back({meal.hour, DayTimeline::ClockText(meal.hour) + " " + meal.food->foodName,
                     ChartMarkKind::kMeal});
  for (const DayTimeline::Activity& activity : timeline->activities())
    marks.push_back({activity.hour, DayTimeline::ClockText(activity.hour) + " " + activity.name,
                     ChartMarkKind::kActivity});
  // Meals were added first and the sort is stable, so at equal hours they stay in front. A meal at
  // 12.0 with activities at 12.0 and 9.5 comes out as the 9.5 activity, the meal, then the 12.0
  // activity; std::sort would not promise that order for the last two.
  std::stable_sort(marks.begin(), marks.end(),
                   [](const ChartMark& a, const ChartMark& b) { return a.x < b.x; });
  const float firstHour = samples.empty() ? timeline->ClockHour() : samples.front().hour;
  const float lastHour = samples.empty() ? firstHour : samples.back().hour;
  // The axis spans at least one hour, so it never has zero width. A lone sample at 7.0 gives 7.0
  // to 8.0, while samples from 7.0 to 15.5 keep 15.5 as the end. With no samples it starts at the
  // timeline's current clock hour.
  chart->SetXRange(firstHour, std::max(lastHour, firstHour + 1.0f));
  chart->SetYRange(PlayerVitals::kMinBloodSugar, PlayerVitals::kMaxBloodSugar);
  chart->SetYUnit(chartUnit);
  chart->SetBand(normalLow, advice.spikeBloodSugar, normalBandText);
  chart->SetLine(advice.spikeBloodSugar, spikeLineText);
  chart->SetPoints(std::move(points));
  chart->SetMarks(std::move(marks));

  const DayTimeline::Sample peak = timeline->peak();
  const FoodData* cause = timeline->PeakCause();
  const int peakValue = RoundToInt(peak.bloodSugar);
  const std::string peakTime = DayTimeline::ClockText(peak.hour);
  // The reading is compared before rounding, and one exactly at the level counts as a spike: with
  // the default 140, a peak of 140 goes on to the two spike texts, chosen by whether PeakCause
  // found a food.
  if (peak.bloodSugar < advice.spikeBloodSugar) {
    spikeText->SetText(Format(noSpikeText, peakValue, peakTime));
  } else if (cause != nullptr) {
    spikeText->SetText(Format(spikeFoodText, peakValue, peakTime, cause->foodName));
  } else {
    spikeText->SetText(Format(spikeNoFoodText, peakValue, peakTime));
  }

  DayAdvice::Day day;
  day.peakBloodSugar = peak.bloodSugar;
  day.cause = cause;
  day.targetCalories = mission->targetCalories;
  // Without a player record the calories and the number of activities stay 0, and advice is still
  // chosen from the peak, its cause and the target.
  if (PlayerManager::Instance && PlayerManager::Instance->playerData) {
    const PlayerData& record = *PlayerManager::Instance->playerData;
    day.totalCalories = record.totalCalories;
    day.activities = static_cast<int>(record.activityHistories.size());
  }
  adviceText->SetText(advice.Choose(day));
}

// Only deactivates the object; the texts and chart are left as they are until the next Show writes
// them again.
void EndOfDayScreen::Hide() {
  object().SetActive(false);
}

const ComponentType& EndOfDayScreen::StaticType() {
  static const ComponentType type = Describe<EndOfDayScreen>("EndOfDayScreen")
                                        .Field("evaluation", &EndOfDayScreen::evaluation)
                                        .Field("mission", &EndOfDayScreen::mission)
                                        .Field("summaryText", &EndOfDayScreen::summaryText)
                                        .Field("verdictText", &EndOfDayScreen::verdictText)
                                        .Field("successText", &EndOfDayScreen::successText)
                                        .Field("failText", &EndOfDayScreen::failText)
                                        .Field("timeline", &EndOfDayScreen::timeline)
                                        .Field("chart", &EndOfDayScreen::chart)
                                        .Field("spikeText", &EndOfDayScreen::spikeText)
                                        .Field("adviceText", &EndOfDayScreen::adviceText)
                                        .Field("spikeFoodText", &EndOfDayScreen::spikeFoodText)
                                        .Field("spikeNoFoodText", &EndOfDayScreen::spikeNoFoodText)
                                        .Field("noSpikeText", &EndOfDayScreen::noSpikeText)
                                        .Field("chartUnit", &EndOfDayScreen::chartUnit)
                                        .Field("spikeLineText", &EndOfDayScreen::spikeLineText)
                                        .Field("normalLow", &EndOfDayScreen::normalLow)
                                        .Field("normalBandText", &EndOfDayScreen::normalBandText)
                                        .Operation("Show", &EndOfDayScreen::Show)
                                        .Operation("Hide", &EndOfDayScreen::Hide);
  return type;
}

}  // namespace larivex
