// Which authored records the main scene uses, chosen by the authors in
// content/scenes/main.json rather than in C++: for now its quests, in list order.
#pragma once

#include <vector>

#include "Scripts/Quest/QuestData.h"
#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"

namespace larivex {

class MainSceneContent : public Record {
 public:
  static const RecordKind& StaticKind();
  static constexpr const char* kPath = "scenes/main.json";

  std::vector<const QuestData*> quests;  // the day's quests, as listed
};

}  // namespace larivex
