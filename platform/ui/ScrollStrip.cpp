/*
 * Describes the strip with its scrollbar reference as a field; unlike Panel, without Widget().
 */
#include "platform/ui/ScrollStrip.h"

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& ScrollStrip::StaticType() {
  static const ComponentType type =
      Describe<ScrollStrip>("ScrollStrip").Field("scrollbar", &ScrollStrip::scrollbar);
  return type;
}

}  // namespace larivex
