/*
 * Tests the day in a fixed order, so the first match hides later ones.
 */
#include "scenes/DayAdvice.h"

#include "platform/text/Format.h"

namespace larivex {

std::string DayAdvice::Choose(const Day& day) const {
  // A spike with no known cause, or one at exactly 70, falls through.
  if (day.peakBloodSugar >= spikeBloodSugar && day.cause != nullptr &&
      day.cause->glycemicImpact > highGlycemicImpact)
    return Format(swapFoodText, day.cause->foodName);
  if (day.totalCalories > day.targetCalories) return Format(caloriesText, day.targetCalories);
  if (day.activities == 0) return moveText;
  return praiseText;
}

}  // namespace larivex
