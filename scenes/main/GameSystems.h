// The day's machinery that no one sees, on the root "GameSystems": the clock, the quests, the
// meal mission, the evaluation of the day, the day's events, its points and its pause.
#pragma once

#include "Scripts/EvaluationManager.h"
#include "Scripts/MissionManager.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Engine.h"
#include "systems/day/DayEvents.h"
#include "systems/day/DayIntake.h"
#include "systems/day/DayPause.h"
#include "systems/day/DayPoints.h"

namespace larivex {

struct GameSystems {
  Object& object;
  GameTimeController& clock;
  QuestManager& quests;
  MissionManager& mission;
  EvaluationManager& evaluation;
  DayEvents& events;
  DayIntake& intake;  // what the day's helpings and activities added up to
  DayPoints& points;  // hears of the quests here; the scene wires the quizzes once they are built
  DayPause& pause;    // holds the clock; the scene wires what else stands and why
};

// A school day from six in the morning (its length comes from the content), with its quest
// book.
GameSystems BuildGameSystems(Engine& engine);

}  // namespace larivex
