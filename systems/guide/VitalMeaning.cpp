/*
 * Switches one line of text between this vital's meaning and nothing; no flag is kept, the text on
 * the line is the state.
 */
#include "systems/guide/VitalMeaning.h"

#include <string>

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& VitalMeaning::StaticType() {
  static const ComponentType type = Describe<VitalMeaning>("VitalMeaning")
                                        .Field("line", &VitalMeaning::line)
                                        .Field("meaning", &VitalMeaning::meaning)
                                        .Operation("Toggle", &VitalMeaning::Toggle);
  return type;
}

void VitalMeaning::Toggle() {
  if (!line) {
    ReportWiringOnce("needs 'line' set in the scene; until then no meaning shows");
    return;
  }
  // A line holding another vital's meaning differs from this one, so one tap replaces it.
  line->SetText(line->text() == meaning ? std::string() : meaning);
}

}  // namespace larivex
