// One school activity the student can do: how many calories it burns and how many minutes
// it takes. Authored by teachers as a record; the game only reads it.
#pragma once

#include <string>

#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"

namespace larivex {

class StudentActivityData : public Record {
 public:
  static const RecordKind& StaticKind();

  std::string activityId;
  std::string activityName;  // shown on the card, logged, copied into the history
  std::string activityIcon;  // picture, relative to the content folder; carried, not read
  float calorieBurn = 0.0f;  // kcal
  float timeCost = 0.0f;     // minutes
  std::string description;   // multi-line, shown on the card
};

}  // namespace larivex
