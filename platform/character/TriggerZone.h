// An invisible box in the world that notices a character walking in and out of it, so a
// scene can open a place's panel at its door. Only the feet count: a body is inside while
// the centre of its feet is within the box.
#pragma once

#include "platform/character/CharacterBody.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace larivex {

class TriggerZone : public Component {
  LARIVEX_COMPONENT(TriggerZone)

 public:
  Vec3 center;                  // world units
  Vec3 size{1.0f, 1.0f, 1.0f};  // full extents, world units
  Ref<CharacterBody> body;      // the character it watches
  Event<> OnEnter;              // the body's feet came into the box
  Event<> OnExit;               // they left it (or the zone stopped watching)

  bool occupied() const { return occupied_; }
  bool Contains(Vec3 point) const;

 protected:
  void Update(float dt) override;
  void OnDisable() override;

 private:
  bool occupied_ = false;
};

}  // namespace larivex
