// One quest as the authors write it: what it is called, what it counts, how far, and what it
// pays. The game only reads it.
#pragma once

#include <string>

#include "Scripts/Quest/QuestGoalType.h"
#include "Scripts/Quest/QuestType.h"
#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"

namespace larivex {

class QuestData : public Record {
 public:
  static const RecordKind& StaticKind();

  std::string questID;                     // not read by the game
  QuestType questType = QuestType::Daily;  // not read by the game

  // Display
  std::string questTitle;   // shown in the quest list and written in the log
  std::string description;  // multi-line, shown in the quest list
  std::string icon;         // picture, relative to the content folder; empty for none

  // Goal
  QuestGoalType goalType = QuestGoalType::WalkTime;
  float targetValue = 0.0f;  // progress at which the quest is complete; meant to be above 0

  // Reward
  int rewardCoin = 0;         // not paid: the game keeps no coins
  int rewardConsistency = 0;  // consistency points paid once, on completion
};

}  // namespace larivex
