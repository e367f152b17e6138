// What the 3D view draws, read from the running scene: the boxes of the world and their looks
// and signs once per scene, and every frame the student's body, walking speed and heading, and the
// time of day. It also hands the camera's heading to the controller the scene's WorldViewConfig
// names, so that walking follows the camera.
//
// Everything is found by type: the colliders, and the scene's first WorldViewConfig with the
// body, controller and day light it references. Anything missing reads as a default: no
// student, time 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace larivex {

class WorldViewConfig;

class WorldView {
 public:
  struct Box {
    std::string look;  // the collider's look; empty for a plain block
    Vec3 center;
    Vec3 size;
  };
  struct Sign {
    std::string text;  // one line
    Vec3 position;
  };
  struct State {
    bool hasPlayer = false;
    Vec3 position;
    float yaw = 0.0f;  // degrees, 0 faces +z
    float speed = 0.0f;
    float time01 = 0.0f;
  };

  explicit WorldView(Engine& engine);

  // True once after each scene load (and when the scene's set of boxes changed): the view
  // must be made again from Boxes(). Finds the scene's view configuration anew.
  bool TakeSceneChange();
  std::vector<Box> Boxes() const;
  // True once after each TakeSceneChange that was true, and when the set of signs changed
  // since: the view's signs must be set again from Signs().
  bool TakeSignChange();
  // The live signs that say something, in the order they became live.
  std::vector<Sign> Signs() const;
  State Read() const;
  // Degrees; ignored without a camera target or for a value that is not finite.
  void SetCameraYaw(float degrees);

 private:
  void Bind();

  Engine& engine_;
  bool bound_ = false;
  std::string sceneName_;
  Ref<Object> sceneProbe_;  // a root of the scene the view was made for
  bool hadProbe_ = false;
  std::size_t boxCount_ = 0;
  std::size_t signCount_ = 0;
  Ref<WorldViewConfig> config_;  // read every frame: the scene may rewire it
};

}  // namespace larivex
