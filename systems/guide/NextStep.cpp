/*
 * Keeps one line of text in step with the clock. Each Update turns the clock's time into minutes
 * after midnight, LineAt picks the period to tell and its template, and Line fills the template
 * in. An empty result means there is nothing to tell and hides the line's object.
 */
#include "systems/guide/NextStep.h"

#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

constexpr int kMinutesPerHour = 60;

}  // namespace

const ComponentType& NextStep::StaticType() {
  static const ComponentType type = Describe<NextStep>("NextStep")
                                        .Field("clock", &NextStep::clock)
                                        .Field("line", &NextStep::line)
                                        .Field("waitWhileShown", &NextStep::waitWhileShown)
                                        .Field("schedule", &NextStep::schedule)
                                        .Operation("LineAt", &NextStep::LineAt);
  return type;
}

// The current period is told while more than nextMinutes remain, or to its end when nothing
// follows. For a period ending at 08:00 with nextMinutes 10, 07:49 leaves 11 minutes and tells it;
// 07:50 leaves 10 and tells the next.
std::string NextStep::LineAt(int minuteOfDay) const {
  if (schedule == nullptr) return {};
  const SchoolPeriod* now = PeriodAt(schedule->periods, minuteOfDay);
  const SchoolPeriod* next = PeriodAfter(schedule->periods, minuteOfDay);
  if (now != nullptr &&
      (next == nullptr || ClockMinutes(now->end) - minuteOfDay > schedule->nextMinutes))
    return Line(schedule->nowText, *now);
  if (next != nullptr) return Line(schedule->nextText, *next);
  return {};
}

// The argument order fixes what {0} to {4} mean in the schedule's texts. A place without a title
// fills in as empty.
std::string NextStep::Line(const std::string& text, const SchoolPeriod& period) const {
  const auto title = placeTitles.find(period.place);
  return Format(text, period.name, Time(ClockMinutes(period.start)), Time(ClockMinutes(period.end)),
                period.todo, title != placeTitles.end() ? title->second : std::string());
}

// Needs a schedule, which LineAt has checked before it gets here through Line. Minute 450 gives
// hour 7 and minute 30.
std::string NextStep::Time(int minuteOfDay) const {
  return Format(schedule->timeText, minuteOfDay / kMinutesPerHour, minuteOfDay % kMinutesPerHour);
}

void NextStep::Update(float) {
  if (!clock || !line) {
    ReportWiringOnce("needs 'clock' and 'line' set in the scene; until then no step shows");
    return;
  }
  const bool waiting = waitWhileShown && waitWhileShown->activeInHierarchy();
  const std::string text =
      waiting ? std::string() : LineAt(clock->GetHour() * kMinutesPerHour + clock->GetMinute());
  line->object().SetActive(!text.empty());
  // The text is set only when it differs, though this runs every frame.
  if (line->text() != text) line->SetText(text);
}

}  // namespace larivex
