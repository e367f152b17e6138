// The top of a screen's user interface. A back end that shows widgets shows the object that
// carries it and everything below it, as one layer over the world; objects under no UI root
// are the world's and never appear as widgets.
#pragma once

#include "platform/core/Component.h"

namespace larivex {

class UiRoot : public Component {
  LARIVEX_COMPONENT(UiRoot)
};

}  // namespace larivex
