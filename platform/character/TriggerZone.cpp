/*
 * Turns a per-frame test of the body's position against an axis-aligned box into enter and exit
 * events, with occupied_ keeping the last answer so that an event fires only when the answer
 * changes.
 */
#include "platform/character/TriggerZone.h"

#include <cmath>

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& TriggerZone::StaticType() {
  static const ComponentType type =
      Describe<TriggerZone>("TriggerZone")
          .Field("center", &TriggerZone::center)
          .Field("size", &TriggerZone::size)
          .Field("body", &TriggerZone::body)
          .ReadOnly("occupied", &TriggerZone::occupied, "move the body into or out of the zone");
  return type;
}

// Points on a face count as inside, and fabs makes a negative size act like a positive one:
// center.x 4 with size.x -2 spans 3 to 5.
bool TriggerZone::Contains(Vec3 point) const {
  return std::fabs(point.x - center.x) <= std::fabs(size.x) * 0.5f &&
         std::fabs(point.y - center.y) <= std::fabs(size.y) * 0.5f &&
         std::fabs(point.z - center.z) <= std::fabs(size.z) * 0.5f;
}

void TriggerZone::Update(float) {
  const bool inside = body && Contains(body->position);
  if (inside == occupied_) return;
  // Stored before the event, so a handler that reads occupied() sees the new state.
  occupied_ = inside;
  if (inside) {
    OnEnter.Invoke();
  } else {
    OnExit.Invoke();
  }
}

void TriggerZone::OnDisable() {
  // A zone that stops watching lets go of whoever stood in it.
  if (!occupied_) return;
  occupied_ = false;
  OnExit.Invoke();
}

}  // namespace larivex
