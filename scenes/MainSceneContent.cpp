#include "scenes/MainSceneContent.h"

#include "platform/assets/DescribeRecord.h"

namespace larivex {

const RecordKind& MainSceneContent::StaticKind() {
  static const RecordKind kind = DescribeRecord<MainSceneContent>("Larivex/Scene/Main", "main")
                                     .Field("quests", &MainSceneContent::quests);
  return kind;
}

}  // namespace larivex
