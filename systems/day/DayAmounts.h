// Two readings the body's components share: a figure from the content as an amount (a negative
// or not-a-number figure counts as none), and the day's clock as game minutes since the first
// day began, so that a jump of the clock counts in full.
#pragma once

#include <cmath>

#include "Scripts/Time/GameTimeController.h"

namespace larivex {

inline float NonNegative(float value) {
  return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

inline double ClockMinutes(const GameTimeController& clock) {
  constexpr double kMinutesPerDay = 1440.0;
  return (static_cast<double>(clock.currentDay) - 1.0 + static_cast<double>(clock.currentTime01)) *
         kMinutesPerDay;
}

}  // namespace larivex
