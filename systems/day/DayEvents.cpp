/*
 * Describes the day's event hub to the component system, by name alone.
 */
#include "systems/day/DayEvents.h"

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& DayEvents::StaticType() {
  static const ComponentType type = Describe<DayEvents>("DayEvents");
  return type;
}

}  // namespace larivex
