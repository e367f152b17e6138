// Where a place's door is in the yard, read from its zone and the blocks of the world: the
// building is the block the zone stands against, the door is on the wall the zone touches. A
// student taken to the place stands in the zone facing that wall, and the place's name is
// written over the door. A zone that touches no block (a field) is its own place: the student
// stands in its middle and its name floats over it.
#pragma once

#include <vector>

#include "platform/character/BoxCollider.h"
#include "platform/core/Vec3.h"
#include "systems/places/PlaceData.h"

namespace larivex {

struct PlaceDoor {
  static constexpr float kTouchMetres = 0.5f;       // a zone this near a block stands against it
  static constexpr float kSignHeightMetres = 2.6f;  // over the zone's floor: over a door
  static constexpr float kSignOutMetres = 0.6f;     // in front of the wall, clear of the camera

  Vec3 stand;              // world units: where the student's feet go, the zone's floor
  bool facesWall = false;  // false: the zone touches no block; the student keeps their heading
  float facing = 0.0f;     // degrees, as a body's yaw (0 faces +z, 90 faces +x)
  Vec3 sign;               // world units: the lower middle of the place's name
};

// The door of place among blocks (the world's solid blocks, in any order).
PlaceDoor DoorOf(const PlaceData& place, const std::vector<const BoxCollider*>& blocks);

}  // namespace larivex
