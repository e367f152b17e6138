#include "scenes/main/GameSystems.h"

#include "Scripts/Quest/QuestTrigger.h"

namespace larivex {

GameSystems BuildGameSystems(Engine& engine) {
  Object& systems = engine.CreateObject("GameSystems");
  GameTimeController& clock = systems.AddComponent<GameTimeController>();
  clock.dayDuration = 600.0f;
  clock.startHour = 6;
  QuestManager& quests = systems.AddComponent<QuestManager>();
  systems.AddComponent<QuestTrigger>();
  return {systems, clock, quests};
}

}  // namespace larivex
