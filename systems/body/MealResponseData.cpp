/*
 * Builds the record kind for the authored meal settings and bounds their numbers. The fields come
 * from DescribeMealResponseSettings, the list MealResponse also describes itself with, and a check
 * then passes the values through CheckRange or CheckRate. A failure doesn't end the check, so one
 * record can report several fields. A setting added to the shared list has no bound until it gets
 * a line here.
 */
#include "systems/body/MealResponseData.h"

#include <string>

#include "platform/assets/DescribeRecord.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

// NaN fails too: every comparison with it is false.
void CheckRange(float value, float lowest, float highest, const char* field, RecordCheck& check) {
  if (!(value >= lowest && value <= highest))
    check.Fail(field, "must be from " + FloatToText(lowest) + " to " + FloatToText(highest));
}

// Zero is refused here, unlike in CheckRange: with no absorption a helping would never leave the
// stomach, and with no clearance its glucose would stay in the blood at rest, so MealResponse
// could not drop it.
void CheckRate(float value, float highest, const char* field, RecordCheck& check) {
  if (!(value > 0.0f && value <= highest))
    check.Fail(field, "must be above 0 and at most " + FloatToText(highest));
}

}  // namespace

const RecordKind& MealResponseData::StaticKind() {
  static const RecordKind kind =
      DescribeMealResponseSettings(
          DescribeRecord<MealResponseData>("Larivex/Meal Response", "meal_response"))
          .Check([](const MealResponseData& data, RecordCheck& check) {
            CheckRange(data.fastingBloodSugar, 50.0f, 200.0f, "fastingBloodSugar", check);
            CheckRange(data.glucosePerLoad, 0.0f, 10.0f, "glucosePerLoad", check);
            CheckRate(data.sugarAbsorptionPerHour, 60.0f, "sugarAbsorptionPerHour", check);
            CheckRange(data.fatProteinSlowing, 0.0f, 50.0f, "fatProteinSlowing", check);
            CheckRate(data.clearancePerHour, 60.0f, "clearancePerHour", check);
            CheckRange(data.mealWindowMinutes, 0.0f, 240.0f, "mealWindowMinutes", check);
            CheckRange(data.restingKcalPerMinute, 0.0f, 30.0f, "restingKcalPerMinute", check);
            CheckRange(data.walkingKcalPerMinute, 0.0f, 30.0f, "walkingKcalPerMinute", check);
            CheckRange(data.sprintingKcalPerMinute, 0.0f, 30.0f, "sprintingKcalPerMinute", check);
            CheckRange(data.movingUptakePerHour, 0.0f, 60.0f, "movingUptakePerHour", check);
            CheckRange(data.fastingReturnPerHour, 0.0f, 60.0f, "fastingReturnPerHour", check);
            CheckRange(data.fibreSlowing, 0.0f, 50.0f, "fibreSlowing", check);
            // Zero passes because Levelled then returns the plain sum instead of dividing by it.
            CheckRange(data.saturationRise, 0.0f, 150.0f, "saturationRise", check);
            CheckRange(data.movingAfterPerHour, 0.0f, 60.0f, "movingAfterPerHour", check);
            CheckRange(data.hungryAfterHours, 0.0f, 24.0f, "hungryAfterHours", check);
            CheckRange(data.hungryBloodSugar, 50.0f, 200.0f, "hungryBloodSugar", check);
            // The margin check below depends on this value: at 140 a margin from 0 to just under
            // 90 passes, while at exactly 50 no margin can.
            CheckRange(data.spikeThreshold, 50.0f, 200.0f, "spikeThreshold", check);
            // A margin that reaches the lower bound would never let a second spike count.
            if (!(data.spikeRearmMargin >= 0.0f &&
                  data.spikeRearmMargin < data.spikeThreshold - 50.0f))
              check.Fail("spikeRearmMargin",
                         "must be 0 or more and keep the threshold less "
                         "the margin above 50");
          });
  return kind;
}

}  // namespace larivex
