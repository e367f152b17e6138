// The colours of the vitals panel, authored as a record: one base colour per vital and one
// brightness factor per grade. A higher grade is brighter; a factor above 1 gives channels
// above 1, which only the screen clamps.
#pragma once

#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"
#include "platform/core/Colour.h"

namespace larivex {

class UIVitalsColorConfig : public Record {
 public:
  static const RecordKind& StaticKind();

  Colour caloriesBase{0.85f, 0.2f, 0.2f, 1.0f};     // calories fill; channels 0 to 1
  Colour sugarBase{0.2f, 0.45f, 0.85f, 1.0f};       // blood sugar fill; channels 0 to 1
  Colour staminaBase{0.2f, 0.7f, 0.3f, 1.0f};       // stamina fill; channels 0 to 1
  Colour consistencyBase{0.9f, 0.75f, 0.2f, 1.0f};  // consistency fill; channels 0 to 1
  float normalMultiplier = 1.0f;                    // all four channels, normal grade; 0 or more
  float warningMultiplier = 1.15f;                  // warning grade; 0 or more
  float dangerMultiplier = 1.35f;                   // danger grade; 0 or more
};

}  // namespace larivex
