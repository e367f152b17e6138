// What the player asks the character to do this frame: a move vector, sprint and jump. By
// default it mirrors the keys of the input state; a touch joystick or a test turns that off
// and writes the fields itself.
#pragma once

#include "platform/core/Component.h"

namespace larivex {

class InputState;

class CharacterInput : public Component {
  LARIVEX_COMPONENT(CharacterInput)

 public:
  float moveX = 0.0f;            // -1..1, right is positive
  float moveY = 0.0f;            // -1..1, forward is positive
  bool sprint = false;           // held: run at sprint speed
  bool jump = false;             // jump when next allowed; cleared by the jump and in the air
  bool followInputState = true;  // the controller copies the input state in before each frame

  // Sets the fields from held keys; opposite keys cancel and a diagonal has length 1.
  void ReadFrom(const InputState& keys);
};

}  // namespace larivex
