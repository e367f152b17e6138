// The quest panel: the day's quests, one row each with its progress.
#pragma once

#include "Scripts/Quest/QuestManager.h"
#include "platform/core/Engine.h"

namespace larivex {

// Gives quests the day's quests, as content/scenes/main.json lists them.
void AddSceneQuests(Engine& engine, QuestManager& quests);
// "QuestPanel" under canvas, one row per quest of quests.
void BuildQuestList(Engine& engine, Object& canvas, QuestManager& quests);

}  // namespace larivex
