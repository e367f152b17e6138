/*
 * Describes Panel to the component system as a widget with one field, collapsible.
 */
#include "platform/ui/Panel.h"

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& Panel::StaticType() {
  static const ComponentType type =
      Describe<Panel>("Panel").Widget().Field("collapsible", &Panel::collapsible);
  return type;
}

}  // namespace larivex
