#include "scenes/main/Player.h"

#include "Scripts/Player/PlayerActivityTracker.h"
#include "platform/character/Animator.h"
#include "platform/character/CharacterInput.h"

namespace larivex {

PlayerParts BuildPlayer(Engine& engine) {
  Object& player = engine.CreateObject("Player");
  CharacterBody& body = player.AddComponent<CharacterBody>();
  // In the open yard south of the school, facing it across twenty metres of grass.
  body.position = Vec3{0.0f, 0.0f, -10.0f};
  player.AddComponent<CharacterInput>();
  player.AddComponent<Animator>();
  ThirdPersonController& controller = player.AddComponent<ThirdPersonController>();
  PlayerVitals& vitals = player.AddComponent<PlayerVitals>();
  PlayerActivityTracker& tracker = player.AddComponent<PlayerActivityTracker>();
  tracker.controller = &controller;
  tracker.vitals = &vitals;
  return {player, body, controller, vitals};
}

}  // namespace larivex
