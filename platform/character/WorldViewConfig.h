// What the 3D view of the world is about, wired by the scene: the student it draws and the
// camera follows, the controller whose walking follows the camera's heading, and the clock
// whose time of day lights the sky. A scene without one has a view of the sky alone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace larivex {

class CharacterBody;
class DayLight;
class ThirdPersonController;

class WorldViewConfig : public Component {
  LARIVEX_COMPONENT(WorldViewConfig)

 public:
  Ref<CharacterBody> body;  // drawn where it stands; an Animator beside it gives the stride
  Ref<ThirdPersonController> cameraTarget;  // turned by the camera: forward is where it looks
  Ref<DayLight> dayLight;                   // none: the view stays at the day's first light

 protected:
  void Start() override;
};

}  // namespace larivex
