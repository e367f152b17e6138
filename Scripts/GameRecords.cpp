/*
 * Passes the game's record kinds to the registry one by one. Nothing here discovers kinds by
 * itself, so a new record type needs its own Register line to be included.
 */
#include "Scripts/GameRecords.h"

#include "Scripts/Dialog/DialogData.h"
#include "Scripts/FoodData.h"
#include "Scripts/Player/UIVitalColorConfig.h"
#include "Scripts/Quest/QuestData.h"
#include "Scripts/Quiz/QuizData.h"
#include "Scripts/StudentActivityData.h"
#include "platform/assets/RecordRegistry.h"

namespace larivex {

void RegisterGameRecords() {
  RecordRegistry::Register(FoodData::StaticKind());
  RecordRegistry::Register(StudentActivityData::StaticKind());
  RecordRegistry::Register(QuestData::StaticKind());
  RecordRegistry::Register(QuizData::StaticKind());
  RecordRegistry::Register(UIVitalsColorConfig::StaticKind());
  RecordRegistry::Register(DialogData::StaticKind());
}

}  // namespace larivex
