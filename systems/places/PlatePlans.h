#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace larivex {

// Restores the plans of a list's cards as soon as the list has made them, while their panel
// may still be closed, so that a card opened later shows its plan from its first frame.
class PlatePlans : public Component {
  LARIVEX_COMPONENT(PlatePlans)

 public:
  Ref<Object> cards;  // the cards' parent

 protected:
  void Update(float dt) override;

 private:
  bool done_ = false;
};

}  // namespace larivex
