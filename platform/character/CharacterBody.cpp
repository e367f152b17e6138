#include "platform/character/CharacterBody.h"

#include <cmath>
#include <limits>

#include "platform/character/BoxCollider.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace larivex {

namespace {

// World units. A body stopped by a box side keeps this gap, so that rounding never puts it
// inside the box and it can still slide along the face; the same hair decides whether a box
// top at the feet still carries the body.
constexpr float kSkin = 0.001f;

float FiniteOrZero(float value) {
  return std::isfinite(value) ? value : 0.0f;
}

float Along(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// A box destroyed this frame stops counting at once, like the rest of its object.
bool IsSolid(const BoxCollider& box) {
  return !box.object().isDestroying();
}

}  // namespace

const ComponentType& CharacterBody::StaticType() {
  static const ComponentType type =
      Describe<CharacterBody>("CharacterBody")
          .Field("position", &CharacterBody::position)
          .Field("yaw", &CharacterBody::yaw)
          .Field("radius", &CharacterBody::radius)
          .Field("height", &CharacterBody::height)
          .ReadOnly("velocity", &CharacterBody::velocity, "it is measured from the last move");
  return type;
}

bool CharacterBody::Overlaps(const BoxCollider& box, bool alongX, bool alongY, bool alongZ) const {
  // Touching is not overlapping: a body standing on a top or resting against a side is free.
  const Vec3 low = box.minCorner();
  const Vec3 high = box.maxCorner();
  if (alongX && !(position.x - radius < high.x && position.x + radius > low.x)) return false;
  if (alongY && !(position.y < high.y && position.y + height > low.y)) return false;
  if (alongZ && !(position.z - radius < high.z && position.z + radius > low.z)) return false;
  return true;
}

float CharacterBody::FloorHeight() const {
  float floor = 0.0f;
  for (const BoxCollider* box : BoxCollider::All(engine())) {
    if (!IsSolid(*box) || !Overlaps(*box, true, false, true)) continue;
    const float top = box->maxCorner().y;
    if (top <= position.y + kSkin && top > floor) floor = top;
  }
  return floor;
}

float CharacterBody::CeilingHeight() const {
  float ceiling = std::numeric_limits<float>::infinity();
  for (const BoxCollider* box : BoxCollider::All(engine())) {
    if (!IsSolid(*box) || !Overlaps(*box, true, false, true)) continue;
    const float bottom = box->minCorner().y;
    if (bottom >= position.y + height - kSkin && bottom < ceiling) ceiling = bottom;
  }
  return ceiling;
}

float CharacterBody::LimitAlong(int axis, float distance) const {
  const bool alongX = axis == 0;
  for (const BoxCollider* box : BoxCollider::All(engine())) {
    if (!IsSolid(*box) || !Overlaps(*box, !alongX, true, alongX)) continue;
    const float centre = Along(position, axis);
    // The free space between the body's leading side and the box; a box the body is already
    // deeper inside than the skin is one it started in, and does not hold it.
    const float gap = distance > 0.0f ? Along(box->minCorner(), axis) - (centre + radius)
                                      : (centre - radius) - Along(box->maxCorner(), axis);
    if (gap < -kSkin) continue;
    // Rounding leaves a body resting at the skin a crumb of room; it must not creep on it.
    const float room = gap - kSkin > 0.5f * kSkin ? gap - kSkin : 0.0f;
    distance = distance > 0.0f ? std::fmin(distance, room) : std::fmax(distance, -room);
  }
  return distance;
}

CharacterBody::Contacts CharacterBody::Move(Vec3 velocity, float dt) {
  Contacts contacts;
  velocity_ = Vec3{};
  if (!(dt > 0.0f) || !std::isfinite(dt)) return contacts;
  const Vec3 wanted{FiniteOrZero(velocity.x), FiniteOrZero(velocity.y), FiniteOrZero(velocity.z)};

  const float startY = position.y;
  float y = startY + wanted.y * dt;
  if (wanted.y > 0.0f) {
    const float ceiling = CeilingHeight();
    if (y + height > ceiling) {
      y = std::fmax(startY, ceiling - height);
      contacts.above = true;
    }
  }
  const float floor = FloorHeight();
  if (y < floor) {
    y = floor;
    contacts.below = true;
  }
  position.y = y;
  velocity_.y = contacts.below || contacts.above ? (y - startY) / dt : wanted.y;

  const float wantedX = wanted.x * dt;
  const float movedX = wantedX != 0.0f ? LimitAlong(0, wantedX) : 0.0f;
  position.x += movedX;
  velocity_.x = movedX != wantedX ? movedX / dt : wanted.x;

  const float wantedZ = wanted.z * dt;
  const float movedZ = wantedZ != 0.0f ? LimitAlong(2, wantedZ) : 0.0f;
  position.z += movedZ;
  velocity_.z = movedZ != wantedZ ? movedZ / dt : wanted.z;

  contacts.sides = movedX != wantedX || movedZ != wantedZ;
  return contacts;
}

float CharacterBody::HeightAboveGround() const {
  return position.y - FloorHeight();
}

}  // namespace larivex
