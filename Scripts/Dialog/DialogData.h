// One conversation between two characters, line by line, as its authors wrote it. The game
// only reads it.
#pragma once

#include <vector>

#include "Scripts/Dialog/DialogLine.h"
#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"

namespace larivex {

class DialogData : public Record {
 public:
  static const RecordKind& StaticKind();

  std::vector<DialogLine> dialogLines;  // in playing order
};

}  // namespace larivex
