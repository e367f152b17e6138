/*
 * Describes the button and gates its presses: Click consults the state that SetInteractable keeps
 * before it invokes the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace larivex {

const ComponentType& Button::StaticType() {
  static const ComponentType type =
      Describe<Button>("Button")
          .Widget()
          .Property<bool>("interactable", &Button::interactable, &Button::SetInteractable)
          .Operation("Click", &Button::Click);
  return type;
}

void Button::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  object().MarkChanged(kChangeWidget);
}

bool Button::Click() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  // True means the press was accepted, even when onClick has no listeners to call.
  return true;
}

}  // namespace larivex
