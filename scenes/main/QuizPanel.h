// The quiz panel over the day: a question, a button per option and the answer's outcome. The
// quiz manager asks through it; a place's quiz button starts a quiz.
#pragma once

#include "Scripts/Player/PlayerVitals.h"
#include "platform/core/Engine.h"

namespace larivex {

// The manager goes beside the day's other systems on systems; the panel under canvas.
void BuildQuizPanel(Object& systems, Object& canvas, PlayerVitals& vitals);

}  // namespace larivex
