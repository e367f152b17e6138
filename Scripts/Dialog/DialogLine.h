// One line of a dialogue: who says it, from which side, what they say, and optionally the
// speaker's face for this line and a recording of it. It lives only inside a DialogData.
#pragma once

#include <string>

#include "Scripts/Dialog/CharacterSide.h"

namespace larivex {

struct DialogLine {
  CharacterSide speakerSide = CharacterSide::Left;
  std::string characterName;  // shown in the name label
  std::string dialogText;     // revealed letter by letter; may span several lines
  std::string
      expressionSprite;   // picture, relative to the content folder; empty: the side's default
  std::string voiceClip;  // audio, relative to the content folder; empty: none
};

}  // namespace larivex
