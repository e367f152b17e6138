/*
 * Describes the activity record's fields to the asset system once, on the first call of
 * StaticKind, and returns that same description from then on.
 */
#include "Scripts/StudentActivityData.h"

#include "platform/assets/DescribeRecord.h"

namespace larivex {

const RecordKind& StudentActivityData::StaticKind() {
  // The icon, a picture path, is registered through Media; the others go through Field.
  static const RecordKind kind =
      DescribeRecord<StudentActivityData>("Larivex/Student Activity", "ActivityData")
          .Field("activityId", &StudentActivityData::activityId)
          .Field("activityName", &StudentActivityData::activityName)
          .Media("activityIcon", &StudentActivityData::activityIcon)
          .Field("calorieBurn", &StudentActivityData::calorieBurn)
          .Field("timeCost", &StudentActivityData::timeCost)
          .Field("description", &StudentActivityData::description);
  return kind;
}

}  // namespace larivex
