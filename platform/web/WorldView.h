// What the 3D view draws, read from the running scene: the boxes of the world once per scene,
// and every frame the player's body, walking speed and heading, and the time of day. It also
// hands the camera's heading back to the player's controller, so movement follows the camera.
//
// The player is the object named "Player" (CharacterBody, Animator, ThirdPersonController);
// the clock is the "GameTimeController" of the object named "GameSystems", reached through its
// description because the back end sits below the game's own code. Anything missing reads as
// a default: no player, time 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace larivex {

class Animator;
class CharacterBody;
class ThirdPersonController;

class WorldView {
 public:
  struct Box {
    std::string name;  // the collider's object
    Vec3 center;
    Vec3 size;
  };
  struct State {
    bool hasPlayer = false;
    Vec3 position;
    float yaw = 0.0f;  // degrees, 0 faces +z
    float speed = 0.0f;
    float time01 = 0.0f;
    float cameraYaw = 0.0f;  // degrees, the heading the player's movement follows
  };

  explicit WorldView(Engine& engine);

  // True once after each scene load (and when the scene's set of boxes changed): the view
  // must be made again from Boxes(). Finds the player and the clock anew.
  bool TakeSceneChange();
  std::vector<Box> Boxes() const;
  State Read() const;
  // Degrees; ignored without a player or for a value that is not finite.
  void SetCameraYaw(float degrees);

 private:
  void Bind();

  Engine& engine_;
  bool bound_ = false;
  std::string sceneName_;
  Ref<Object> sceneProbe_;  // a root of the scene the view was made for
  bool hadProbe_ = false;
  std::size_t boxCount_ = 0;
  Ref<CharacterBody> body_;
  Ref<Animator> animator_;
  Ref<ThirdPersonController> controller_;
  Ref<Component> clock_;
  const FieldInfo* timeField_ = nullptr;  // the clock's "currentTime01"
};

}  // namespace larivex
