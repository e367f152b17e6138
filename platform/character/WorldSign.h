// A name written over a spot of the world, such as a building's name over its door, which a
// world view shows where that spot is on the screen. Nothing collides with it. While live it
// is on its engine's list of signs.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace larivex {

class Engine;

class WorldSign : public Component {
  LARIVEX_COMPONENT(WorldSign)

 public:
  Vec3 position;     // world units: the middle of the sign's lower edge
  std::string text;  // what the sign says, one line; empty: no sign is shown

  WorldSign() = default;
  // A copy is not on any list until it becomes live itself.
  WorldSign(const WorldSign& other)
      : Component(other), position(other.position), text(other.text) {}
  ~WorldSign() override;

  // The live signs of engine, in the order they became live; changed when one becomes live
  // or stops being live.
  static const std::vector<WorldSign*>& All(const Engine& engine);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unregister();

  const Engine* registeredIn_ = nullptr;
};

}  // namespace larivex
