// What a vital means, a tap away: tapping the vital's name writes its meaning on a line beside
// it, and tapping it again, while that line says it, empties the line. Vitals that share a line
// take turns on it. The line itself stays, so a screen reader that knows it hears each meaning.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace larivex {

class VitalMeaning : public Component {
  LARIVEX_COMPONENT(VitalMeaning)

 public:
  Ref<Text> line;       // where the meaning shows; empty while none does
  std::string meaning;  // one line: what the vital is and what moves it

  void Toggle();
};

}  // namespace larivex
