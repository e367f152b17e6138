// The character's body in the world: where its feet are, which way it faces, and its upright
// box of radius by height. It moves only through Move, which keeps it out of every box
// collider and above the ground plane y = 0, and remembers how fast it really went.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace larivex {

class BoxCollider;

class CharacterBody : public Component {
  LARIVEX_COMPONENT(CharacterBody)

 public:
  Vec3 position;         // world units: the centre of the feet
  float yaw = 0.0f;      // degrees: 0 faces +z, 90 faces +x
  float radius = 0.28f;  // world units: half the width of the body's square footprint
  float height = 1.8f;   // world units: from the feet to the top of the head

  // What a move ran into.
  struct Contacts {
    bool below = false;  // stopped by a surface under the feet (or lifted onto it)
    bool above = false;  // stopped by a box over the head
    bool sides = false;  // stopped by a box side; the rest of the move slid along it
  };

  // Moves by velocity * dt (units per second times seconds), shortened where a box or the
  // ground is in the way, one axis at a time: up or down first, then x, then z. A body that
  // starts inside a box can leave it. Non-finite components count as 0; a dt that is not
  // positive moves nothing.
  Contacts Move(Vec3 velocity, float dt);

  // The movement of the last Move divided by its dt: the velocity asked for along every axis
  // the move was not stopped on. Zero before the first move and after one with dt 0.
  Vec3 velocity() const { return velocity_; }

  // How far the feet are above the highest surface under the footprint: the ground plane or
  // the top of a box (a top up to a hair above the feet counts, giving a tiny negative value).
  float HeightAboveGround() const;

 private:
  // The surface Move stops a downward move at, and the box bottom it stops a rise at.
  float FloorHeight() const;
  float CeilingHeight() const;
  // How far the body may go along one horizontal axis (0: x, 2: z) before touching a box.
  float LimitAlong(int axis, float distance) const;
  bool Overlaps(const BoxCollider& box, bool alongX, bool alongY, bool alongZ) const;

  Vec3 velocity_;
};

}  // namespace larivex
