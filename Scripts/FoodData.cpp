#include "Scripts/FoodData.h"

#include "platform/assets/DescribeRecord.h"

namespace larivex {

const RecordKind& FoodData::StaticKind() {
  static const RecordKind kind = DescribeRecord<FoodData>("Larivex/Food", "FoodData")
                                     .Field("foodId", &FoodData::foodId)
                                     .Field("foodName", &FoodData::foodName)
                                     .Media("foodImage", &FoodData::foodImage)
                                     .Field("calories", &FoodData::calories)
                                     .Field("carbohydrates", &FoodData::carbohydrates)
                                     .Field("protein", &FoodData::protein)
                                     .Field("fat", &FoodData::fat)
                                     .Field("glycemicImpact", &FoodData::glycemicImpact)
                                     .Field("metabolicLoad", &FoodData::metabolicLoad);
  return kind;
}

}  // namespace larivex
