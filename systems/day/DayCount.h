// Which of the student's days is played: the first for a name just entered, one more for each
// "Main lagi". It sits beside the player's record, which outlives the scenes; like the name, it
// is not kept on the device, so a reload starts again from the name and the first day.
#pragma once

#include "platform/core/Component.h"

namespace larivex {

class DayCount : public Component {
  LARIVEX_COMPONENT(DayCount)

 public:
  int day = 1;  // counting from 1

  // The count beside the live player record, made with it on first asking; nullptr while there
  // is no player record to keep it beside.
  static DayCount* OfPlayer();
  // The day the scene's clock shows: the player's count, or the first without a player.
  static int Current();
  // One day more, never past the largest count.
  void Advance();
};

}  // namespace larivex
