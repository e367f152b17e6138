// What the player is pressing right now: movement keys (or the touch joystick), sprint,
// jump and the primary pointer button. A back end fills it; the game only reads it.
#pragma once

#include <string_view>

namespace larivex {

class InputState {
 public:
  bool forward = false;
  bool back = false;
  bool left = false;
  bool right = false;
  bool sprint = false;
  bool jump = false;
  bool pointerDown = false;  // the primary pointer button (mouse button or a touch)
  // An analog stick (the touch joystick): -1..1 each, y forward; 0, 0 when untouched. When
  // it is not at rest it takes the place of the movement keys.
  float stickX = 0.0f;
  float stickY = 0.0f;

  // Sets a movement key by its name: forward, back, left, right, sprint, jump.
  // False for any other name.
  bool SetKey(std::string_view key, bool held);
  void ReleaseAll() { *this = InputState(); }

  // The installed platform's input state; without one, a built-in one.
  static InputState& Current();
};

}  // namespace larivex
