/*
 * Describes the component as five plain data members, exposed without setters.
 */
#include "platform/ui/Accessible.h"

#include "platform/core/ComponentType.h"
#include "platform/ui/Text.h"

namespace larivex {

const ComponentType& Accessible::StaticType() {
  // Built on the first call and shared by later ones, so the returned reference stays good until
  // static objects are destroyed at program exit.
  static const ComponentType type = Describe<Accessible>("Accessible")
                                        .Widget()
                                        .Field("label", &Accessible::label)
                                        .Field("labelledBy", &Accessible::labelledBy)
                                        .Field("headingLevel", &Accessible::headingLevel)
                                        .Field("region", &Accessible::region)
                                        .Field("live", &Accessible::live);
  return type;
}

}  // namespace larivex
