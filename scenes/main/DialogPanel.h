// The opening conversation of the day: the two speakers' figures and faces, the speaker's
// name, the line typed letter by letter and a "next" button; it hides itself after the last line.
#pragma once

#include "platform/core/Engine.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

// Nothing when content lists no opening dialogue; a listed one that is missing is reported.
void BuildDialogPanel(Engine& engine, Object& canvas, const MainSceneContent& content);

}  // namespace larivex
