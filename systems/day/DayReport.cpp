/*
 * Turns one day's figures into the texts of its evaluation. Write builds the summary line by line,
 * has IntakeOf sort the calories into a band, picks the verdict and the spike sentence, and passes
 * the band and the spike flag on to Advice, so that the texts rest on one judgement. Nothing is
 * kept between calls.
 */
#include "systems/day/DayReport.h"

#include "platform/text/Format.h"

namespace larivex {

std::string InSentence(const std::string& name) {
  std::string lowered = name;
  if (!lowered.empty() && lowered[0] >= 'A' && lowered[0] <= 'Z')
    lowered[0] = static_cast<char>(lowered[0] - 'A' + 'a');
  return lowered;
}

// Judged as shown: 50.4 g reads "50 g", which is not over a limit of 50.
bool DayReport::SugarOver(const Day& day) const {
  return RoundToInt(day.addedSugar) > RoundToInt(sugarLimit);
}

// Sorts the unrounded calories. With the default need and shares, below 1025 is TooLittle, below
// 2050 Under, up to and including 2400 InRange, up to about 3120 Over, and beyond that TooMuch.
DayReport::Intake DayReport::IntakeOf(float eaten) const {
  if (eaten < needLow * tooLittleShare) return Intake::TooLittle;
  if (eaten < needLow) return Intake::Under;
  if (eaten <= needHigh) return Intake::InRange;
  if (eaten <= needHigh * tooMuchShare) return Intake::Over;
  return Intake::TooMuch;
}

DayReport::Words DayReport::Write(const Day& day) const {
  Words words;
  const int eaten = RoundToInt(day.eatenCalories);
  const int low = RoundToInt(needLow);
  const int high = RoundToInt(needHigh);

  std::string& summary = words.summary;
  summary += Format(nameText, day.playerName) + "\n";
  summary += foodsTitle + "\n";
  if (day.foods.empty()) summary += noFoodText + "\n";
  for (const Eaten& food : day.foods) {
    // Multiplied before rounding, so 3 helpings of 100.4 kcal read 301 and not 300. The food
    // pointer is read unchecked, so each entry must have one.
    const int kcal = RoundToInt(food.food->calories * static_cast<float>(food.helpings));
    summary +=
        (food.helpings > 1 ? Format(foodHelpingsText, food.food->foodName, food.helpings, kcal)
                           : Format(foodText, food.food->foodName, kcal)) +
        "\n";
  }
  summary += Format(eatenText, eaten, low, high) + "\n";
  summary += Format(burnedText, RoundToInt(day.burnedCalories)) + "\n";
  summary += Format(SugarOver(day) ? sugarOverText : sugarText, RoundToInt(day.addedSugar),
                    RoundToInt(sugarLimit)) +
             "\n";
  if (day.points >= 0) summary += Format(pointsText, day.points) + "\n";

  const Intake intake = IntakeOf(day.eatenCalories);
  switch (intake) {
    case Intake::TooLittle:
      // The verdicts on calories get the same three figures even where the default text names
      // fewer, so a reworded text can use any of them.
      words.verdict = Format(tooLittleText, eaten, low, high);
      break;
    case Intake::Under:
      words.verdict = Format(underText, eaten, low, high);
      break;
    case Intake::InRange:
      // Calories within the need are not enough: with 3 chances, 2 unhealthy choices still succeed
      // and 3 fail.
      words.success = day.unhealthyChoices < day.chances;
      words.verdict = words.success ? Format(successText, eaten, low, high)
                                    : Format(choicesText, day.unhealthyChoices, day.chances);
      break;
    case Intake::Over:
      words.verdict = Format(overText, eaten, low, high);
      break;
    case Intake::TooMuch:
      words.verdict = Format(tooMuchText, eaten, low, high);
      break;
  }

  const bool spiked = day.peakBloodSugar >= spikeBloodSugar;
  const int peak = RoundToInt(day.peakBloodSugar);
  if (!spiked) {
    words.spike = Format(noSpikeText, peak, day.peakTime);
  } else if (day.cause != nullptr) {
    // Food and drink need different verbs, "makan" and "minum", so the drink flag picks the
    // sentence.
    words.spike = Format(day.cause->drink ? spikeDrinkText : spikeFoodText, peak, day.peakTime,
                         InSentence(day.cause->foodName));
  } else {
    words.spike = Format(spikeNoFoodText, peak, day.peakTime);
  }
  words.advice = Advice(day, intake, spiked);
  return words;
}

// The first that fits: eating too little matters most for a growing body, then sugar, then
// eating too much, then a spike's food, then a little too little, then moving; praise only
// when nothing else fits.
std::string DayReport::Advice(const Day& day, Intake intake, bool spiked) const {
  const int eaten = RoundToInt(day.eatenCalories);
  const int low = RoundToInt(needLow);
  const int high = RoundToInt(needHigh);
  if (intake == Intake::TooLittle) return Format(adviceTooLittleText, eaten, low, high);
  // The same rounded test chose the summary's sugar line, so the two cannot disagree.
  if (SugarOver(day))
    return Format(adviceSugarText, RoundToInt(day.addedSugar), RoundToInt(sugarLimit));
  if (intake == Intake::Over || intake == Intake::TooMuch)
    return Format(adviceTooMuchText, eaten, low, high);
  // A spike without a known cause falls through, since both swap texts have to name something to
  // replace.
  if (spiked && day.cause != nullptr)
    return Format(day.cause->drink ? adviceSwapDrinkText : adviceSwapFoodText,
                  InSentence(day.cause->foodName));
  if (intake == Intake::Under) return Format(adviceUnderText, eaten, low, high);
  if (day.activities == 0) return adviceMoveText;
  // The same limit as in the verdict, so a mission lost on choices never earns praise.
  if (day.unhealthyChoices >= day.chances) return adviceChoicesText;
  // Only a spike without a cause can still get here; it rules out praise.
  if (spiked) return adviceMoveText;
  return advicePraiseText;
}

}  // namespace larivex
