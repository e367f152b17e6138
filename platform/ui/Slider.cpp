#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace larivex {

const ComponentType& Slider::StaticType() {
  static const ComponentType type =
      Describe<Slider>("Slider")
          .Widget()
          .Property<float>("value", &Slider::value, &Slider::SetValue)
          .Property<bool>("interactable", &Slider::interactable, &Slider::SetInteractable)
          .Field("minValue", &Slider::minValue)
          .Field("maxValue", &Slider::maxValue)
          .Operation("UserSetValue", &Slider::UserSetValue)
          .Operation("PointerDown", &Slider::PointerDown)
          .Operation("PointerUp", &Slider::PointerUp);
  return type;
}

float Slider::Clamp(float value) const {
  // fmin/fmax skip a NaN bound, and a reversed range is read as its two ends in order, so a
  // badly configured range still gives a number inside it.
  const float low = std::fmin(minValue, maxValue);
  const float high = std::fmax(minValue, maxValue);
  return std::fmax(low, std::fmin(value, high));
}

float Slider::value() const {
  return Clamp(value_);
}

bool Slider::Store(float value) {
  if (value == this->value()) return false;
  value_ = value;
  object().MarkChanged(kChangeWidget);
  return true;
}

void Slider::SetValue(float value) {
  if (std::isnan(value)) return;
  if (Store(Clamp(value))) OnValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  if (std::isnan(value)) return;
  Store(Clamp(value));
}

void Slider::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  object().MarkChanged(kChangeWidget);
}

bool Slider::UserSetValue(float value) {
  const bool accepted = Accepts() && !std::isnan(value);
  const float kept = accepted ? Clamp(value) : this->value();
  if (accepted && Store(kept)) {
    OnValueChanged.Invoke(kept);
  } else if (!(kept == value)) {
    // The player's control shows something the slider did not take; have the back end put
    // the held value back.
    object().MarkChanged(kChangeWidget);
  }
  return accepted;
}

bool Slider::PointerDown() {
  if (!Accepts()) return false;
  pressed_ = true;
  OnPointerDown.Invoke();
  return true;
}

bool Slider::PointerUp() {
  // A release always ends an accepted press, even if the slider was locked meanwhile, so a
  // listener that paired the two is never left waiting.
  if (!pressed_) return false;
  pressed_ = false;
  OnPointerUp.Invoke();
  return true;
}

}  // namespace larivex
