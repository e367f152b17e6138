// A solid block of the world, an axis-aligned box the character cannot walk into and can
// stand on. While live it is on its engine's list of colliders, which the character's body
// reads when it moves.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace larivex {

class Engine;

class BoxCollider : public Component {
  LARIVEX_COMPONENT(BoxCollider)

 public:
  Vec3 center;                  // world units
  Vec3 size{1.0f, 1.0f, 1.0f};  // full extents in world units; the sign is ignored
  std::string look;  // how a world view draws it, by the name of one of its looks; empty: plain

  BoxCollider() = default;
  // A copy is not on any list until it becomes live itself.
  BoxCollider(const BoxCollider& other)
      : Component(other), center(other.center), size(other.size), look(other.look) {}
  ~BoxCollider() override;

  // The corners with the smallest and the largest coordinates.
  Vec3 minCorner() const;
  Vec3 maxCorner() const;

  // The live colliders of engine, in the order they became live. The list changes when a
  // collider becomes live or stops being live, so do not keep the reference across that.
  static const std::vector<BoxCollider*>& All(const Engine& engine);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unregister();

  const Engine* registeredIn_ = nullptr;
};

}  // namespace larivex
