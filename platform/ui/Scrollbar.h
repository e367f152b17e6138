// A scroll handle whose position is a number from 0 (start) to 1 (end), moved by the player
// or set by code. As with Slider, a value set by code announces a change like a drag does;
// only the player's input is refused when it is not interactable.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace larivex {

class Scrollbar : public Component {
  LARIVEX_COMPONENT(Scrollbar)

 public:
  Event<float> OnValueChanged;  // the new value, after every real change

  float value() const { return value_; }
  // Clamped into 0..1; NaN is ignored. Announces a real change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  // The player moved the handle (from a back end or the simulator). False when refused:
  // not interactable, not live, or NaN.
  bool UserSetValue(float value);

 private:
  bool Store(float value);

  float value_ = 0.0f;
  bool interactable_ = true;
};

}  // namespace larivex
