// The quiz panel over the day: a question, a button per option and the answer's outcome. The
// quiz manager asks through it; a place's quiz button starts a quiz.
#pragma once

#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Quiz/QuizManager.h"
#include "platform/core/Engine.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

// The manager goes beside the day's other systems on systems; the panel under canvas, in the
// words of content. Returns the manager, for what hears of the answers.
QuizManager& BuildQuizPanel(Object& systems, Object& canvas, PlayerVitals& vitals,
                            const MainSceneContent& content);

}  // namespace larivex
