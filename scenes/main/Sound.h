// The game's sound: the day's effects, heard from the day's events, and the switch that turns
// every sound of the game off and on, beside the clock's pause and on the start screen.
#pragma once

#include <string>

#include "Scripts/Quiz/QuizManager.h"
#include "platform/core/Object.h"
#include "scenes/MainSceneContent.h"
#include "scenes/main/GameSystems.h"
#include "systems/day/DayEvents.h"
#include "systems/sound/SoundSwitch.h"

namespace larivex {

// The switch's face and what a screen reader says for it, while the sound is on and off.
struct SoundSwitchWords {
  std::string onLabel;
  std::string offLabel;
  std::string onName;
  std::string offName;
};

// "SoundButton" in parent, of the style class: the switch for every sound of the game, the
// day's and the start screen's alike. events, when there are any, keeps it through the new
// day's clearing of the preferences.
SoundSwitch& BuildSoundSwitch(Object& parent, std::string style, const SoundSwitchWords& words,
                              DayEvents* events);

// The switch in clockPanel, and the effects on "Sounds" under canvas, heard from systems' events
// and quests and from quizzes' answers.
void BuildSound(Object& canvas, Object& clockPanel, GameSystems& systems, QuizManager& quizzes,
                const MainSceneContent& content);

}  // namespace larivex
