/*
 * Turns the held keys or the stick into one move vector and copies sprint and jump beside it. Each
 * call overwrites all four fields.
 */
#include "platform/character/CharacterInput.h"

#include <algorithm>
#include <cmath>

#include "platform/character/InputState.h"
#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& CharacterInput::StaticType() {
  static const ComponentType type =
      Describe<CharacterInput>("CharacterInput")
          .Field("moveX", &CharacterInput::moveX)
          .Field("moveY", &CharacterInput::moveY)
          .Field("sprint", &CharacterInput::sprint)
          .Field("jump", &CharacterInput::jump)
          .Field("followInputState", &CharacterInput::followInputState);
  return type;
}

void CharacterInput::ReadFrom(const InputState& keys) {
  constexpr float kDiagonal = 0.70710678f;  // 1 / sqrt(2)
  float x = (keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f);
  float y = (keys.forward ? 1.0f : 0.0f) - (keys.back ? 1.0f : 0.0f);
  // Forward and right together would give (1, 1), of length 1.41; scaling makes it about (0.71,
  // 0.71).
  if (x != 0.0f && y != 0.0f) {
    x *= kDiagonal;
    y *= kDiagonal;
  }
  // The touch stick, when it is off its rest position, stands in for the keys.
  const bool stickValid = std::isfinite(keys.stickX) && std::isfinite(keys.stickY);
  // Both axes must be finite, or the keys decide. Each axis is clamped alone, so the vector may
  // still be longer than 1.
  if (stickValid && (keys.stickX != 0.0f || keys.stickY != 0.0f)) {
    x = std::clamp(keys.stickX, -1.0f, 1.0f);
    y = std::clamp(keys.stickY, -1.0f, 1.0f);
  }
  moveX = x;
  moveY = y;
  sprint = keys.sprint;
  // A jump key still held sets this again on the next call, even after the controller cleared it.
  jump = keys.jump;
}

}  // namespace larivex
