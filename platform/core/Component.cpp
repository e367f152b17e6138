/*
 * Holds the part of a component's life that is the same for every kind: switching it on and off,
 * dropping out of the frame updates, and naming itself in the log.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

#include <functional>

namespace larivex {

Engine& Component::engine() const {
  return object_->engine();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component without an object only keeps the flag, which Activate reads once it is attached.
  if (object_ == nullptr) return;
  object_->MarkChanged(kChangeWidget);
  if (enabled) {
    // Not yet awake: the engine wakes it with the rest of its batch or its object.
    if (awakened_) object_->engine().Activate(*this);
  } else if (live_) {
    // Cleared before the hook, so OnDisable already sees isActiveAndEnabled() as false.
    live_ = false;
    OnDisable();
  }
}

void Component::Update(float /*dt*/) {
  idle_ = true;
  if (object_ != nullptr) object_->engine().UpdatesChanged();
}

void Component::ReportWiringOnce(std::string_view sentence) {
  // Only the hash is stored; a sentence with varying text, such as a count, would log anew for
  // each variant.
  const std::size_t key = std::hash<std::string_view>{}(sentence);
  for (const std::size_t reported : reportedWiring_)
    if (reported == key) return;
  reportedWiring_.push_back(key);
  const std::string path = object_ != nullptr ? object_->Path() : std::string("(no object)");
  Log::Error(type().name + " on " + path + ": " + std::string(sentence));
}

std::string Component::ToString() const {
  const std::string name = object_ != nullptr ? object_->name() : std::string();
  return name + " (" + type().name + ")";
}

}  // namespace larivex
