/*
 * Each action has two flags, one for being held and one for a press no frame has seen yet, and it
 * reads as down while either is set. A press raises both and a release clears only the first.
 * FrameDone clears the second and writes the state again, which ends a short tap.
 */
#include "platform/web/WebInput.h"

#include <cmath>

namespace larivex {

namespace {

float StickAxis(float value) {
  // NaN fails both comparisons below, so the clamp alone would pass it through.
  if (std::isnan(value)) return 0.0f;
  return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace

void WebInput::Set(int action, bool held) {
  if (action < 0 || action >= kActionCount) return;
  held_[action] = held;
  if (held) unseen_[action] = true;
  Apply(action);
}

void WebInput::SetStick(float x, float y) {
  state_.stickX = StickAxis(x);
  state_.stickY = StickAxis(y);
}

void WebInput::ReleaseAll() {
  for (int action = 0; action < kActionCount; ++action) {
    held_[action] = false;
    // Dropped as well, so a tap still waiting for its frame ends here.
    unseen_[action] = false;
  }
  state_.ReleaseAll();
}

void WebInput::FrameDone() {
  for (int action = 0; action < kActionCount; ++action) {
    if (!unseen_[action]) continue;
    unseen_[action] = false;
    Apply(action);
  }
}

void WebInput::Apply(int action) {
  const bool down = held_[action] || unseen_[action];
  switch (static_cast<InputAction>(action)) {
    case kActionForward:
      state_.forward = down;
      break;
    case kActionBack:
      state_.back = down;
      break;
    case kActionLeft:
      state_.left = down;
      break;
    case kActionRight:
      state_.right = down;
      break;
    case kActionSprint:
      state_.sprint = down;
      break;
    case kActionJump:
      state_.jump = down;
      break;
    case kActionPointer:
      state_.pointerDown = down;
      break;
  }
}

}  // namespace larivex
