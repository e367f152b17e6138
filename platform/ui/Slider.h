// A bar with a handle that holds a number between minValue and maxValue: a progress bar the
// game fills, or a control the player drags. Values set by code announce a change exactly as
// a drag does (SetValueWithoutNotify is the quiet way); only the player's input is refused
// when the slider is not interactable.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace larivex {

class Slider : public Component {
  LARIVEX_COMPONENT(Slider)

 public:
  float minValue = 0.0f;  // the value at the empty end
  float maxValue = 1.0f;  // the value at the full end

  Event<float> OnValueChanged;  // the new value, after every real change
  Event<> OnPointerDown;        // the player pressed on the slider
  Event<> OnPointerUp;          // the player let go of a press that started on it

  // Always within [minValue, maxValue], also after the range is changed.
  float value() const;
  // Clamped into the range; NaN is ignored. Announces a real change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  // What the player does, reported by a back end or the simulator. False when the slider
  // refuses it: not interactable, not live, a NaN value, or a release without a press.
  bool UserSetValue(float value);
  bool PointerDown();
  bool PointerUp();
  // Between an accepted PointerDown and its PointerUp.
  bool pressed() const { return pressed_; }

 private:
  bool Accepts() const { return interactable_ && isActiveAndEnabled(); }
  float Clamp(float value) const;
  // Stores a value already clamped; true when it differs from the one held.
  bool Store(float value);

  float value_ = 0.0f;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace larivex
