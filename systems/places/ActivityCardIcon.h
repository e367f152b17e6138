// The picture on an activity card: the activity's own icon, once the board has given the card
// its activity. A card whose activity has no icon shows none.
#pragma once

#include "Scripts/StudentActivityCardUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace larivex {

class ActivityCardIcon : public Component {
  LARIVEX_COMPONENT(ActivityCardIcon)

 public:
  Ref<StudentActivityCardUI> card;  // the card whose activity's icon is shown
  Ref<Image> icon;                  // shows it

 protected:
  // The board sets up its cards as it copies them, before their first frame.
  void Start() override;
};

}  // namespace larivex
