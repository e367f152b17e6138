// The quest panel: the day's quests, one row each with its progress.
#pragma once

#include <string>

#include "Scripts/Quest/QuestManager.h"
#include "platform/core/Engine.h"
#include "systems/day/QuestToast.h"

namespace larivex {

// "QuestPanel" under canvas headed by title, one row per quest of quests; and "QuestToast",
// inside the status line "QuestNews", which tells each quest as it finishes with doneText
// ("{0}": its title); the toast is returned for the other parts of the day to tell with.
QuestToast& BuildQuestList(Engine& engine, Object& canvas, QuestManager& quests,
                           const std::string& title, const std::string& doneText);

}  // namespace larivex
