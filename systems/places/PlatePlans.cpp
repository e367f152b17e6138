#include "systems/places/PlatePlans.h"

#include "platform/core/ComponentType.h"
#include "systems/places/PlateChoice.h"

namespace larivex {

const ComponentType& PlatePlans::StaticType() {
  static const ComponentType type =
      Describe<PlatePlans>("PlatePlans").Field("cards", &PlatePlans::cards);
  return type;
}

// The list makes its cards before its first frame; this runs in the frames after.
void PlatePlans::Update(float /*dt*/) {
  if (done_ || !cards) return;
  bool any = false;
  for (const auto& child : cards->children()) {
    if (PlateChoice* plate = child->GetComponent<PlateChoice>()) {
      plate->Restore();
      any = true;
    }
  }
  done_ = any;
}

}  // namespace larivex
