/*
 * Stores animation numbers by name and shows "Speed" to the tools as a read-only value.
 */
#include "platform/character/Animator.h"

#include "platform/core/ComponentType.h"

namespace larivex {

const ComponentType& Animator::StaticType() {
  static const ComponentType type =
      Describe<Animator>("Animator")
          .ReadOnly(
              "Speed", [](const Animator& animator) { return animator.GetFloat("Speed"); },
              "the character controller writes it");
  return type;
}

float Animator::GetFloat(std::string_view name) const {
  // The map's transparent comparison looks up the view without building a string, and a missing
  // name adds no entry.
  const auto found = floats_.find(name);
  return found != floats_.end() ? found->second : 0.0f;
}

void Animator::SetFloat(std::string name, float value) {
  floats_[std::move(name)] = value;
}

}  // namespace larivex
