/*
 * Opening one panel of the list hides all the others. Which one is open is not stored but read
 * back from the panels' own active flags, so a panel hidden elsewhere is seen as closed at once.
 */
#include "systems/places/PlacePanels.h"

#include <cstddef>

#include "platform/core/ComponentType.h"

namespace larivex {

void PlacePanels::Open(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= panels.size()) return;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    // The others are hidden before the chosen one is shown, so Open does not pass through a state
    // with two shown; an unset entry is skipped.
    if (static_cast<int>(i) != index && panels[i]) panels[i]->SetActive(false);
  }
  if (panels[static_cast<std::size_t>(index)])
    panels[static_cast<std::size_t>(index)]->SetActive(true);
}

int PlacePanels::openIndex() const {
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (panels[i] && panels[i]->activeSelf()) return static_cast<int>(i);
  }
  return -1;
}

const ComponentType& PlacePanels::StaticType() {
  static const ComponentType type =
      Describe<PlacePanels>("PlacePanels")
          .ReadOnly("openIndex", &PlacePanels::openIndex,
                    "walk to a place's door, or choose it in the places menu (Open)")
          .Operation("Open", &PlacePanels::Open);
  return type;
}

}  // namespace larivex
