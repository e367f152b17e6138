/*
 * Keeps a position within 0..1 and tells listeners of real changes. Values from code and from the
 * player are clamped, then go through Store, which marks the object changed before OnValueChanged
 * runs, so listeners already read the new value.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace larivex {

namespace {

float ClampUnit(float value) {
  // 1.7 gives 1 and -0.2 gives 0. NaN would come out as 1, so callers turn it away first.
  return std::fmax(0.0f, std::fmin(value, 1.0f));
}

}  // namespace

const ComponentType& Scrollbar::StaticType() {
  static const ComponentType type =
      Describe<Scrollbar>("Scrollbar")
          .Widget()
          .Property<float>("value", &Scrollbar::value, &Scrollbar::SetValue)
          .Property<bool>("interactable", &Scrollbar::interactable, &Scrollbar::SetInteractable)
          .Operation("UserSetValue", &Scrollbar::UserSetValue);
  return type;
}

bool Scrollbar::Store(float value) {
  if (value == value_) return false;
  value_ = value;
  object().MarkChanged(kChangeWidget);
  return true;
}

void Scrollbar::SetValue(float value) {
  if (std::isnan(value)) return;
  if (Store(ClampUnit(value))) OnValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
  if (std::isnan(value)) return;
  Store(ClampUnit(value));
}

void Scrollbar::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  object().MarkChanged(kChangeWidget);
}

bool Scrollbar::UserSetValue(float value) {
  const bool accepted = interactable_ && isActiveAndEnabled() && !std::isnan(value);
  const float kept = accepted ? ClampUnit(value) : value_;
  // A drag to 1.4 while 1 is held is accepted but stores nothing, so it falls to the second
  // branch, as does NaN, which equals nothing.
  if (accepted && Store(kept)) {
    OnValueChanged.Invoke(kept);
  } else if (!(kept == value)) {
    // The player's control shows a position the scrollbar did not take; have the back end
    // put the held value back.
    object().MarkChanged(kChangeWidget);
  }
  return accepted;
}

}  // namespace larivex
