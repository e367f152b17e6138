/*
 * Describes the food record to the content system: each stored name is tied to its FoodData
 * member, and a check reports authored values out of range by field name.
 */
#include "Scripts/FoodData.h"

#include "platform/assets/DescribeRecord.h"

namespace larivex {

const RecordKind& FoodData::StaticKind() {
  // Built on the first call and kept for the whole run, so every caller gets a reference to the
  // same object.
  static const RecordKind kind =
      DescribeRecord<FoodData>("Larivex/Food", "FoodData")
          .UniqueField("foodId", &FoodData::foodId)
          .Field("foodName", &FoodData::foodName)
          .Media("foodImage", &FoodData::foodImage)
          .Field("calories", &FoodData::calories)
          .Field("carbohydrates", &FoodData::carbohydrates)
          .Field("protein", &FoodData::protein)
          .Field("fat", &FoodData::fat)
          .Field("glycemicImpact", &FoodData::glycemicImpact)
          .Field("metabolicLoad", &FoodData::metabolicLoad)
          .Field("portion", &FoodData::portion)
          .Field("sugar", &FoodData::sugar)
          .Field("fibre", &FoodData::fibre)
          .Field("drink", &FoodData::drink)
          // The authoring form limits it; the game itself never clamps it.
          .Check([](const FoodData& food, RecordCheck& check) {
            // Negated so that NaN, which fails every comparison, is reported too; 0 and 100 pass,
            // 100.5 does not.
            if (!(food.glycemicImpact >= 0.0f && food.glycemicImpact <= 100.0f))
              check.Fail("glycemicImpact", "must be from 0 to 100");
            // Zero must pass, as it is the default of a portion left unset.
            if (!(food.portion >= 0.0f)) check.Fail("portion", "must be 0 or more");
            if (!(food.sugar >= 0.0f)) check.Fail("sugar", "must be 0 or more");
            if (!(food.fibre >= 0.0f)) check.Fail("fibre", "must be 0 or more");
          });
  return kind;
}

}  // namespace larivex
