/*
 * Keeps one list of live signs per engine, keyed by the engine's address. A sign joins in OnEnable
 * and leaves through Unregister, called from OnDisable or the destructor, whichever comes first.
 * registeredIn_ is null while the sign is on no list.
 */
#include "platform/character/WorldSign.h"

#include <algorithm>
#include <map>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {

namespace {

using Registry = std::map<const Engine*, std::vector<WorldSign*>>;

Registry& Lists() {
  // Never destroyed: an engine that outlives static destruction still unregisters safely.
  static Registry* lists = new Registry();
  return *lists;
}

}  // namespace

const ComponentType& WorldSign::StaticType() {
  static const ComponentType type = Describe<WorldSign>("WorldSign")
                                        .Field("position", &WorldSign::position)
                                        .Field("text", &WorldSign::text);
  return type;
}

WorldSign::~WorldSign() {
  Unregister();
}

const std::vector<WorldSign*>& WorldSign::All(const Engine& engine) {
  static const std::vector<WorldSign*> none;
  const Registry& lists = Lists();
  // Unlike operator[], find adds no entry for an engine without signs. A found list is erased with
  // its last sign, so callers must not keep the reference.
  const auto found = lists.find(&engine);
  return found != lists.end() ? found->second : none;
}

void WorldSign::OnEnable() {
  // A repeated call would otherwise list the sign twice.
  if (registeredIn_ != nullptr) return;
  registeredIn_ = &engine();
  Lists()[registeredIn_].push_back(this);
}

void WorldSign::OnDisable() {
  Unregister();
}

void WorldSign::Unregister() {
  if (registeredIn_ == nullptr) return;
  Registry& lists = Lists();
  const auto found = lists.find(registeredIn_);
  registeredIn_ = nullptr;
  if (found == lists.end()) return;
  std::vector<WorldSign*>& list = found->second;
  // The remaining signs keep their order: A, B, C without B becomes A, C.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // A later engine may be built at the same address; it starts with no entry.
  if (list.empty()) lists.erase(found);
}

}  // namespace larivex
