// The day's machinery that no one sees: the clock and the quests, on the root "GameSystems".
#pragma once

#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Engine.h"

namespace larivex {

struct GameSystems {
  Object& object;
  GameTimeController& clock;
  QuestManager& quests;
};

// A school day of ten real minutes from six in the morning, with its quest book.
GameSystems BuildGameSystems(Engine& engine);

}  // namespace larivex
