// The student: a body that walks the yard, moved by the player's input, with the vitals
// that walking changes.
#pragma once

#include "Scripts/Player/PlayerVitals.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Engine.h"

namespace larivex {

struct PlayerParts {
  Object& object;
  CharacterBody& body;
  ThirdPersonController& controller;
  PlayerVitals& vitals;
};

// The root "Player", standing in the open yard south of the school.
PlayerParts BuildPlayer(Engine& engine);

}  // namespace larivex
