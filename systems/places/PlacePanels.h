// The panels of the yard's places, of which at most one is open: opening a place, at its door
// or from the places menu, closes whichever other place was open. Walking off a zone and a
// panel's close button shut only their own panel.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace larivex {

class PlacePanels : public Component {
  LARIVEX_COMPONENT(PlacePanels)

 public:
  std::vector<Ref<Object>> panels;  // one per place, in the day's order

  // Shows the panel at index (0 is the first) and hides every other; an index outside the
  // list changes nothing.
  void Open(int index);

  // The index of the panel shown, -1 when none is.
  int openIndex() const;
};

}  // namespace larivex
