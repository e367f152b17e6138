#include "scenes/GameScenes.h"

#include "Scripts/GameRecords.h"
#include "platform/assets/RecordRegistry.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene("StartScene", BuildStartScene);
  engine.RegisterScene("MainScene", BuildMainScene);
}

void RegisterAllRecords() {
  RegisterGameRecords();
  RecordRegistry::Register(MainSceneContent::StaticKind());
}

}  // namespace larivex
