// The character's animation state as named numbers: the controller writes them each frame
// ("Speed" is the walking speed the walk cycle follows) and the game reads them. Nothing is
// drawn here; a back end may play clips from them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace larivex {

class Animator : public Component {
  LARIVEX_COMPONENT(Animator)

 public:
  // 0 for a parameter never set.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string name, float value);

 private:
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace larivex
