/*
 * Ties each authored value of a quest to its member by the name used in the record, and adds one
 * check on the target that warns but does not fail the record.
 */
#include "Scripts/Quest/QuestData.h"

#include "platform/assets/DescribeRecord.h"

namespace larivex {

// The description is a function-local static: it is built on the first call, and each later call
// returns the same object.
const RecordKind& QuestData::StaticKind() {
  static const RecordKind kind = DescribeRecord<QuestData>("Larivex/Quest", "QuestData")
                                     .Field("questID", &QuestData::questID)
                                     .Field("questType", &QuestData::questType)
                                     .Field("questTitle", &QuestData::questTitle)
                                     .Field("description", &QuestData::description)
                                     .Media("icon", &QuestData::icon)
                                     .Field("goalType", &QuestData::goalType)
                                     .Field("targetValue", &QuestData::targetValue)
                                     .Field("rewardCoin", &QuestData::rewardCoin)
                                     .Field("rewardConsistency", &QuestData::rewardConsistency)
                                     .Check([](const QuestData& quest, RecordCheck& check) {
                                       // Loads, but can never be shown as progress nor reached
                                       // step by step.
                                       if (!(quest.targetValue > 0.0f)) {
                                         // The negated test also catches NaN, which a plain <= 0
                                         // would let through. With a target of 0, Progress01 stays
                                         // at 0 until a first amount of 0 or more completes the
                                         // quest in one step.
                                         check.Warn("targetValue", "should be above 0");
                                       }
                                     });
  return kind;
}

}  // namespace larivex
