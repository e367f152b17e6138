/*
 * Tells the engine which function builds each of the game's two scenes, and tells the record
 * registry which kinds of record exist.
 */
#include "scenes/GameScenes.h"

#include "Scripts/GameRecords.h"
#include "platform/assets/RecordRegistry.h"
#include "scenes/MainSceneContent.h"
#include "scenes/StartSceneContent.h"
#include "systems/body/MealResponseData.h"
#include "systems/guide/SchoolSchedule.h"
#include "systems/places/PlaceData.h"

namespace larivex {

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene("StartScene", BuildStartScene);
  engine.RegisterScene("MainScene", BuildMainScene);
}

// The kinds from scenes/ and systems/ are registered one by one, after those that
// RegisterGameRecords adds.
void RegisterAllRecords() {
  RegisterGameRecords();
  RecordRegistry::Register(MainSceneContent::StaticKind());
  RecordRegistry::Register(PlaceData::StaticKind());
  RecordRegistry::Register(StartSceneContent::StaticKind());
  RecordRegistry::Register(MealResponseData::StaticKind());
  RecordRegistry::Register(SchoolSchedule::StaticKind());
}

}  // namespace larivex
