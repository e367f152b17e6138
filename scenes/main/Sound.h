// The day's sound: its effects, heard from the day's events, and the switch beside the clock's
// pause that turns every sound of the game off and on.
#pragma once

#include "Scripts/Quiz/QuizManager.h"
#include "platform/core/Object.h"
#include "scenes/MainSceneContent.h"
#include "scenes/main/GameSystems.h"

namespace larivex {

// The switch "SoundButton" in clockPanel, and the effects on "Sounds" under canvas, heard from
// systems' events and quests and from quizzes' answers.
void BuildSound(Object& canvas, Object& clockPanel, GameSystems& systems, QuizManager& quizzes,
                const MainSceneContent& content);

}  // namespace larivex
