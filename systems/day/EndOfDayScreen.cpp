/*
 * Fills the end-of-day screen from the day's records and switches its object on. Show checks the
 * references it can't do without, then ShowDay turns the timeline into chart points and marks,
 * gathers the day's numbers into one DayReport::Day and puts the words the report writes from it
 * into the four texts. Everything is read at the moment of the call and not refreshed afterwards,
 * so the records have to be complete before Show runs.
 */
#include "systems/day/EndOfDayScreen.h"

#include <algorithm>
#include <vector>

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/PlayerManager.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/text/Format.h"

namespace larivex {

void EndOfDayScreen::Show() {
  if (!intake || !mission || !summaryText || !verdictText) {
    ReportWiringOnce("needs 'intake', 'mission', 'summaryText' and 'verdictText' set in the scene");
    return;
  }
  // Filled while the object may still be inactive, so that the screen comes up with its contents
  // in place.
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
  // The meals and activities; the chart keeps them in time order, a meal before an activity
  // at the same minute.
  std::vector<ChartMark> marks;
  // Each meal must carry its food, since the label is built from the food's name: a meal at hour
  // 7.5 is marked "07:30" followed by that name.
  for (const DayTimeline::Meal& meal : timeline->meals())
    marks.push_back({meal.hour, DayTimeline::ClockText(meal.hour) + " " + meal.food->foodName,
                     ChartMarkKind::kMeal});
  for (const DayTimeline::Activity& activity : timeline->activities())
    marks.push_back({activity.hour, DayTimeline::ClockText(activity.hour) + " " + activity.name,
                     ChartMarkKind::kActivity});
  // With no samples there is no first reading to start the axis from, so it starts at the clock's
  // present hour.
  const float firstHour = samples.empty() ? timeline->ClockHour() : samples.front().hour;
  const float lastHour = samples.empty() ? firstHour : samples.back().hour;
  // The axis spans at least one hour, as a single sample would otherwise give it no width: samples
  // from 7.0 to 7.25 are drawn on 7.0 to 8.0.
  chart->SetXRange(firstHour, std::max(lastHour, firstHour + 1.0f));
  chart->SetYRange(PlayerVitals::kMinBloodSugar, PlayerVitals::kMaxBloodSugar);
  chart->SetYUnit(chartUnit);
  // The band's top and the line below take the same value from the report, so moving the spike
  // level there moves both.
  chart->SetBand(normalLow, report.spikeBloodSugar, normalBandText);
  chart->SetLine(report.spikeBloodSugar, spikeLineText);
  chart->SetPoints(std::move(points));
  chart->SetMarks(std::move(marks));

  // One copy of the peak serves both the value and the time below, so the two belong to the same
  // reading.
  const DayTimeline::Sample peak = timeline->peak();
  DayReport::Day day;
  // Without a player manager or its data the name keeps its default and the report is still
  // written.
  if (PlayerManager::Instance && PlayerManager::Instance->playerData)
    day.playerName = PlayerManager::Instance->playerData->playerName;
  for (const DayIntake::Eaten& eaten : intake->foods())
    day.foods.push_back({eaten.food, eaten.helpings});
  day.eatenCalories = intake->eatenCalories();
  day.burnedCalories = intake->burnedCalories();
  day.addedSugar = intake->addedSugar();
  day.unhealthyChoices = mission->mistakes();
  day.chances = mission->maxMistakes;
  day.activities = intake->activities();
  // -1 tells the report that the scene keeps no points, which is different from a day that earned
  // 0.
  day.points = dayPoints ? dayPoints() : -1;
  day.peakBloodSugar = peak.bloodSugar;
  day.peakTime = DayTimeline::ClockText(peak.hour);
  day.cause = timeline->PeakCause();
  const DayReport::Words words = report.Write(day);
  summaryText->SetText(words.summary);
  verdictText->SetText(words.verdict);
  spikeText->SetText(words.spike);
  adviceText->SetText(words.advice);
}

// Only the object is switched off; the texts and the chart keep their contents until the next Show
// writes them anew.
void EndOfDayScreen::Hide() {
  object().SetActive(false);
}

// The description is built once, on the first call. The report and dayPoints are not among its
// fields, so code has to set them.
const ComponentType& EndOfDayScreen::StaticType() {
  static const ComponentType type = Describe<EndOfDayScreen>("EndOfDayScreen")
                                        .Field("intake", &EndOfDayScreen::intake)
                                        .Field("mission", &EndOfDayScreen::mission)
                                        .Field("summaryText", &EndOfDayScreen::summaryText)
                                        .Field("verdictText", &EndOfDayScreen::verdictText)
                                        .Field("timeline", &EndOfDayScreen::timeline)
                                        .Field("chart", &EndOfDayScreen::chart)
                                        .Field("spikeText", &EndOfDayScreen::spikeText)
                                        .Field("adviceText", &EndOfDayScreen::adviceText)
                                        .Field("chartUnit", &EndOfDayScreen::chartUnit)
                                        .Field("spikeLineText", &EndOfDayScreen::spikeLineText)
                                        .Field("normalLow", &EndOfDayScreen::normalLow)
                                        .Field("normalBandText", &EndOfDayScreen::normalBandText)

                                        .Operation("Show", &EndOfDayScreen::Show)
                                        .Operation("Hide", &EndOfDayScreen::Hide);
  return type;
}

}  // namespace larivex
