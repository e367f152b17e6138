#include "Scripts/Time/GameTimeController.h"

#include <cmath>
#include <limits>

#include "platform/core/ComponentType.h"
#include "platform/text/Format.h"

namespace larivex {

const ComponentType& GameTimeController::StaticType() {
  static const ComponentType type =
      Describe<GameTimeController>("GameTimeController")
          .Field("dayDuration", &GameTimeController::dayDuration)
          .Field("currentTime01", &GameTimeController::currentTime01)
          .Field("currentDay", &GameTimeController::currentDay)
          .Field("startHour", &GameTimeController::startHour)
          .Operation("GetHour", &GameTimeController::GetHour)
          .Operation("GetMinute", &GameTimeController::GetMinute)
          .Operation("GetTimeString", &GameTimeController::GetTimeString)
          .Operation("CurrentPhaseToString", &GameTimeController::CurrentPhaseToString);
  return type;
}

void GameTimeController::Update(float dt) {
  currentTime01 += dt / dayDuration;
  if (currentTime01 >= 1.0f) {
    // The part beyond the end of the day is dropped, not carried into the next one.
    currentTime01 = 0.0f;
    // The last day a 32-bit count can name stays the day: the new day still begins, its
    // number just cannot grow (about 5.9 million years of real play at ten minutes a day).
    if (currentDay < std::numeric_limits<int>::max()) currentDay += 1;
    OnNewDay.Invoke();
  }
  UpdatePhase();
}

void GameTimeController::UpdatePhase() {
  DayPhase phase = DayPhase::Night;
  if (currentTime01 < 0.25f) {
    phase = DayPhase::Morning;
  } else if (currentTime01 < 0.5f) {
    phase = DayPhase::Afternoon;
  } else if (currentTime01 < 0.75f) {
    phase = DayPhase::Evening;
  }
  if (phase == currentPhase) return;
  currentPhase = phase;
  OnPhaseChanged.Invoke(phase);
}

int GameTimeController::GetHour() const {
  const float hours = currentTime01 * 24.0f + static_cast<float>(startHour);
  return FloorToInt(hours) % 24;
}

int GameTimeController::GetMinute() const {
  const float hours = currentTime01 * 24.0f + static_cast<float>(startHour);
  const float fraction = hours - std::floor(hours);
  return FloorToInt(fraction * 60.0f);
}

std::string GameTimeController::GetTimeString() const {
  return Format("{0:00}:{1:00}", GetHour(), GetMinute());
}

std::string GameTimeController::CurrentPhaseToString() const {
  return std::string(EnumName(currentPhase));
}

}  // namespace larivex
