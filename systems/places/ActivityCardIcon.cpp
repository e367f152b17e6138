/*
 * Sets a card's picture once, at Start, from the activity the card holds by then; a later change
 * of activity is not followed.
 */
#include "systems/places/ActivityCardIcon.h"

#include "platform/core/ComponentType.h"

namespace larivex {

void ActivityCardIcon::Start() {
  if (!icon) {
    ReportWiringOnce("needs 'icon' set on the card template; until then the card has no icon");
    return;
  }
  const StudentActivityData* activity = card ? card->activity() : nullptr;
  if (activity == nullptr || activity->activityIcon.empty()) {
    // A missing card, a missing activity and an empty icon path all end here, with the image
    // switched off.
    icon->SetEnabled(false);
    return;
  }
  icon->SetSprite(activity->activityIcon);
  icon->SetEnabled(true);
}

const ComponentType& ActivityCardIcon::StaticType() {
  static const ComponentType type = Describe<ActivityCardIcon>("ActivityCardIcon")
                                        .Field("card", &ActivityCardIcon::card)
                                        .Field("icon", &ActivityCardIcon::icon);
  return type;
}

}  // namespace larivex
