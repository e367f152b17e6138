#include "systems/places/PlaceDoor.h"

#include <algorithm>
#include <cmath>

namespace larivex {

namespace {

// How far value lies outside lo..hi: negative below it, positive above it, 0 within.
float Outside(float value, float lo, float hi) {
  if (value < lo) return value - lo;
  if (value > hi) return value - hi;
  return 0.0f;
}

}  // namespace

PlaceDoor DoorOf(const PlaceData& place, const std::vector<const BoxCollider*>& blocks) {
  const Vec3 zone = place.zoneCenter;
  const float halfX = std::fabs(place.zoneSize.x) * 0.5f;
  const float halfZ = std::fabs(place.zoneSize.z) * 0.5f;
  const float floor = std::max(0.0f, zone.y - std::fabs(place.zoneSize.y) * 0.5f);
  PlaceDoor door;
  door.stand = Vec3{zone.x, floor, zone.z};
  door.sign = Vec3{zone.x, floor + PlaceDoor::kSignHeightMetres, zone.z};

  // The block whose footprint comes nearest the zone's, if it is near enough to touch.
  const BoxCollider* building = nullptr;
  float nearest = PlaceDoor::kTouchMetres;
  for (const BoxCollider* block : blocks) {
    if (block == nullptr) continue;
    const Vec3 lo = block->minCorner(), hi = block->maxCorner();
    const float gapX = std::max(0.0f, std::fabs(Outside(zone.x, lo.x, hi.x)) - halfX);
    const float gapZ = std::max(0.0f, std::fabs(Outside(zone.z, lo.z, hi.z)) - halfZ);
    const float gap = std::hypot(gapX, gapZ);
    if (gap <= nearest && (building == nullptr || gap < nearest)) {
      building = block;
      nearest = gap;
    }
  }
  if (building == nullptr) return door;

  // The wall is on the side the zone's middle lies furthest beyond.
  const Vec3 lo = building->minCorner(), hi = building->maxCorner();
  const float beyondX = Outside(zone.x, lo.x, hi.x);
  const float beyondZ = Outside(zone.z, lo.z, hi.z);
  door.facesWall = true;
  door.sign.y = std::min(door.sign.y, hi.y);
  if (std::fabs(beyondX) >= std::fabs(beyondZ)) {
    const bool east = beyondX > 0.0f;  // the zone is on the block's +x side
    door.facing = east ? -90.0f : 90.0f;
    door.sign.x = (east ? hi.x + PlaceDoor::kSignOutMetres : lo.x - PlaceDoor::kSignOutMetres);
    door.sign.z = std::clamp(zone.z, lo.z, hi.z);
  } else {
    const bool north = beyondZ > 0.0f;  // the zone is on the block's +z side
    door.facing = north ? 180.0f : 0.0f;
    door.sign.z = (north ? hi.z + PlaceDoor::kSignOutMetres : lo.z - PlaceDoor::kSignOutMetres);
    door.sign.x = std::clamp(zone.x, lo.x, hi.x);
  }
  return door;
}

}  // namespace larivex
