#include "systems/guide/NextStep.h"

#include "platform/core/ComponentType.h"

namespace larivex {

namespace {

constexpr int kMinutesPerHour = 60;

}  // namespace

const ComponentType& NextStep::StaticType() {
  static const ComponentType type = Describe<NextStep>("NextStep")
                                        .Field("clock", &NextStep::clock)
                                        .Field("line", &NextStep::line)
                                        .Field("waitWhileShown", &NextStep::waitWhileShown)
                                        .Operation("StepAt", &NextStep::StepAt);
  return type;
}

std::string NextStep::StepAt(int minuteOfDay) const {
  const NextStepTime* latest = nullptr;
  int latestAt = -1;
  for (const NextStepTime& step : schedule) {
    const int at = step.hour * kMinutesPerHour + step.minute;
    if (at <= minuteOfDay && at > latestAt) {
      latest = &step;
      latestAt = at;
    }
  }
  return latest != nullptr ? latest->text : std::string();
}

void NextStep::Update(float) {
  if (!clock || !line) {
    ReportWiringOnce("needs 'clock' and 'line' set in the scene; until then no step shows");
    return;
  }
  const bool waiting = waitWhileShown && waitWhileShown->activeInHierarchy();
  const std::string text =
      waiting ? std::string() : StepAt(clock->GetHour() * kMinutesPerHour + clock->GetMinute());
  line->object().SetActive(!text.empty());
  if (line->text() != text) line->SetText(text);
}

}  // namespace larivex
