#include "scenes/GameScenes.h"

namespace larivex {

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene("StartScene", BuildStartScene);
  engine.RegisterScene("MainScene", BuildMainScene);
}

}  // namespace larivex
