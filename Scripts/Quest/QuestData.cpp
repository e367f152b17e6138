#include "Scripts/Quest/QuestData.h"

#include "platform/assets/DescribeRecord.h"

namespace larivex {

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
                                     .Field("rewardConsistency", &QuestData::rewardConsistency);
  return kind;
}

}  // namespace larivex
