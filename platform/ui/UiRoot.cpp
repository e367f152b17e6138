#include "platform/ui/UiRoot.h"

#include "platform/core/ComponentType.h"

namespace larivex {

// Describes the type by name alone, with no fields or operations.
const ComponentType& UiRoot::StaticType() {
  static const ComponentType type = Describe<UiRoot>("UiRoot");
  return type;
}

}  // namespace larivex
