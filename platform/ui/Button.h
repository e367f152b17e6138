// A control the player presses. What a press does is its click listeners: those the scene
// wires when it builds the screen, and those game code adds and removes while it runs.
// Its caption, if any, is a Text on a child object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace larivex {

class Button : public Component {
  LARIVEX_COMPONENT(Button)

 public:
  // Scene wiring: onClick.AddSceneListener(...); game code: onClick.Subscribe(...).
  Event<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  // Removes the listeners game code added; the ones the scene wired stay.
  void RemoveAllListeners() { onClick.RemoveCodeListeners(); }

  // One press, from a back end or the simulator: calls the listeners when the button is
  // interactable, enabled and shown. Returns whether it did.
  bool Click();

 private:
  bool interactable_ = true;
};

}  // namespace larivex
