// A panel of the screen: a box of widgets that the page draws as one, placed and styled by
// the style classes its scene gives the object. A collapsible panel can be folded by the
// player down to its first part (its title), so the world behind it stays in view.
#pragma once

#include "platform/core/Component.h"

namespace larivex {

class Panel : public Component {
  LARIVEX_COMPONENT(Panel)

 public:
  bool collapsible = false;  // the page offers a toggle that folds it; read when first shown
};

}  // namespace larivex
