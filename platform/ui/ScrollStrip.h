// A row of pages wider than its box that scrolls sideways, as a swipe menu's pages do: its
// position is the value of the scrollbar the scene names (0 the first page in view, 1 the
// last), both ways. A page shows it as a strip the player swipes; a swipe moves that
// scrollbar, and the scrollbar's value moves the strip.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Scrollbar.h"

namespace larivex {

class ScrollStrip : public Component {
  LARIVEX_COMPONENT(ScrollStrip)

 public:
  Ref<Scrollbar> scrollbar;  // read when the strip is first shown
};

}  // namespace larivex
