// The game's scenes, registered by name with an engine.
#pragma once

#include "platform/core/Engine.h"

namespace larivex {

inline constexpr const char* kFirstScene = "StartScene";

void BuildStartScene(Engine& engine);
void BuildMainScene(Engine& engine);

// Registers every scene of the game.
void RegisterGameScenes(Engine& engine);
// Registers the record kinds of the game and of its scenes' content files.
void RegisterAllRecords();

}  // namespace larivex
