// The "did you know?" card under the quiz panel: the answered quiz's fact, with a close button.
#pragma once

#include "platform/core/Engine.h"
#include "scenes/MainSceneContent.h"

namespace larivex {

// The card goes under canvas, what follows the quizzes on systems; title and close label come
// from content.
void BuildQuizFactCard(Object& systems, Object& canvas, const MainSceneContent& content);

}  // namespace larivex
