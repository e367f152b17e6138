/*
 * Puts the day's components on one object, links those that depend on each other and returns
 * references to them; the object owns the components, so the result must not be used after it is
 * gone.
 */
#include "scenes/main/GameSystems.h"

#include "Scripts/Quest/QuestTrigger.h"
#include "systems/day/DayCount.h"

namespace larivex {

GameSystems BuildGameSystems(Engine& engine) {
  Object& systems = engine.CreateObject("GameSystems");
  // Ahead of the clock, so a talk opened by a frame's tap holds the clock in that frame.
  DayPause& pause = systems.AddComponent<DayPause>();
  GameTimeController& clock = systems.AddComponent<GameTimeController>();
  pause.clock = &clock;
  clock.dayDuration = 600.0f;
  clock.startHour = 6;
  // Read once, here: the day number has to be set before the scene is built.
  clock.currentDay = DayCount::Current();
  QuestManager& quests = systems.AddComponent<QuestManager>();
  systems.AddComponent<QuestTrigger>();
  MissionManager& mission = systems.AddComponent<MissionManager>();
  EvaluationManager& evaluation = systems.AddComponent<EvaluationManager>();
  DayEvents& events = systems.AddComponent<DayEvents>();
  DayIntake& intake = systems.AddComponent<DayIntake>();
  intake.events = &events;
  DayPoints& points = systems.AddComponent<DayPoints>();
  points.quests = &quests;
  // Filled by position: keep this order the same as the struct's members.
  return {systems, clock, quests, mission, evaluation, events, intake, points, pause};
}

}  // namespace larivex
