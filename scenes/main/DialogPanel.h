// The day's conversations: the two speakers' figures and faces, the speaker's name, the line
// typed letter by letter with its voice, and a "next" button; the panel hides itself after the
// last line. The opening conversation plays as the day starts; the places play others on it.
#pragma once

#include "platform/core/Engine.h"
#include "scenes/MainSceneContent.h"
#include "systems/learning/DialogStage.h"

namespace larivex {

// The panel, hidden, and its stage on the root "Conversations"; the stage plays the opening
// dialogue at once when content lists one. A listed one that is missing is reported.
DialogStage& BuildDialogPanel(Engine& engine, Object& canvas, const MainSceneContent& content);

}  // namespace larivex
