// The quest panel: the day's quests, one row each with its progress.
#pragma once

#include <string>

#include "Scripts/Quest/QuestManager.h"
#include "platform/core/Engine.h"

namespace larivex {

// "QuestPanel" under canvas headed by title, one row per quest of quests.
void BuildQuestList(Engine& engine, Object& canvas, QuestManager& quests, const std::string& title);

}  // namespace larivex
