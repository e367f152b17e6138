// The day's machinery that no one sees, on the root "GameSystems": the clock, the quests, the
// meal mission and the evaluation of the day.
#pragma once

#include "Scripts/EvaluationManager.h"
#include "Scripts/MissionManager.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Engine.h"

namespace larivex {

struct GameSystems {
  Object& object;
  GameTimeController& clock;
  QuestManager& quests;
  MissionManager& mission;
  EvaluationManager& evaluation;
};

// A school day of ten real minutes from six in the morning, with its quest book.
GameSystems BuildGameSystems(Engine& engine);

}  // namespace larivex
