// Which authored records the main scene uses, chosen by the authors in
// content/scenes/main.json rather than in C++: its quests and its places, in list order, and
// the quest panel's heading.
#pragma once

#include <string>
#include <vector>

#include "Scripts/Quest/QuestData.h"
#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/Engine.h"

namespace larivex {

class MainSceneContent : public Record {
 public:
  static const RecordKind& StaticKind();
  static constexpr const char* kPath = "scenes/main.json";

  // The engine's scenes/main.json; when there is none, an error in the log and a content
  // with no quests and no places.
  static const MainSceneContent& Load(const Engine& engine);

  std::vector<const QuestData*> quests;  // the day's quests, as listed
  // Content paths of the yard's places ("places/kantin.json"), as listed. Paths rather than
  // references: a place with errors is left out alone, not with the whole day.
  std::vector<std::string> places;
  std::string questPanelTitle = "Misi Hari Ini";  // the quest panel's heading
};

}  // namespace larivex
