// The browser's keys, touch controls and pointer, fed into the program's input state. A press
// shorter than a frame (a quick tap on the jump button) still reaches one frame: its release
// waits until a frame has run with it held.
#pragma once

#include "platform/character/InputState.h"
#include "platform/web/DomProtocol.h"

namespace larivex {

class WebInput {
 public:
  explicit WebInput(InputState& state) : state_(state) {}

  // The page sends actions by the shared protocol's numbers (kActionForward, ...); an unknown
  // action is ignored.
  void Set(int action, bool held);
  // The touch joystick, each axis -1..1 (y forward); clamped, NaN as 0.
  void SetStick(float x, float y);
  // Everything let go at once (the page lost focus).
  void ReleaseAll();
  // Call after each frame: releases the presses that frame has seen.
  void FrameDone();

 private:
  void Apply(int action);

  InputState& state_;
  bool held_[kActionCount] = {};
  bool unseen_[kActionCount] = {};  // pressed since the last frame
};

}  // namespace larivex
