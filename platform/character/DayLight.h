// The light of the day as a world view shows it: how far the day has gone. The game's clock
// gives it; the view asks for it every frame to colour the sky and place the sun.
#pragma once

#include "platform/core/Component.h"

namespace larivex {

class DayLight : public Component {
 public:
  // 0 at the day's first light, growing to just below 1 at the next.
  virtual float TimeOfDay01() const = 0;
};

}  // namespace larivex
