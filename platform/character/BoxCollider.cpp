/*
 * Tracks live box colliders in one list per engine and works out their corners from center and
 * size. OnEnable adds the collider to its engine's list, and OnDisable and the destructor both
 * take it off through Unregister. registeredIn_ remembers which list holds it and is null while it
 * is on none.
 */
#include "platform/character/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"

namespace larivex {

namespace {

using Registry = std::map<const Engine*, std::vector<BoxCollider*>>;

Registry& Lists() {
  // Never destroyed: an engine that outlives static destruction still unregisters safely.
  static Registry* lists = new Registry();
  return *lists;
}

}  // namespace

const ComponentType& BoxCollider::StaticType() {
  static const ComponentType type = Describe<BoxCollider>("BoxCollider")
                                        .Field("center", &BoxCollider::center)
                                        .Field("size", &BoxCollider::size)
                                        .Field("look", &BoxCollider::look);
  return type;
}

BoxCollider::~BoxCollider() {
  Unregister();
}

Vec3 BoxCollider::minCorner() const {
  // Half of each absolute extent goes to either side of the center: center.x 2 with size.x -4
  // spans 0 to 4.
  return Vec3{center.x - std::fabs(size.x) * 0.5f, center.y - std::fabs(size.y) * 0.5f,
              center.z - std::fabs(size.z) * 0.5f};
}

Vec3 BoxCollider::maxCorner() const {
  return Vec3{center.x + std::fabs(size.x) * 0.5f, center.y + std::fabs(size.y) * 0.5f,
              center.z + std::fabs(size.z) * 0.5f};
}

const std::vector<BoxCollider*>& BoxCollider::All(const Engine& engine) {
  // An engine without colliders shares this empty list, so asking never adds an entry to the
  // registry.
  static const std::vector<BoxCollider*> none;
  const Registry& lists = Lists();
  const auto found = lists.find(&engine);
  return found != lists.end() ? found->second : none;
}

void BoxCollider::OnEnable() {
  // A repeated enable must not put the same pointer on the list twice.
  if (registeredIn_ != nullptr) return;
  registeredIn_ = &engine();
  Lists()[registeredIn_].push_back(this);
}

void BoxCollider::OnDisable() {
  Unregister();
}

void BoxCollider::Unregister() {
  if (registeredIn_ == nullptr) return;
  Registry& lists = Lists();
  const auto found = lists.find(registeredIn_);
  // Cleared before the list is touched, so the destructor's call after OnDisable returns at once.
  registeredIn_ = nullptr;
  if (found == lists.end()) return;
  std::vector<BoxCollider*>& list = found->second;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // A later engine may be built at the same address; it starts with no entry.
  if (list.empty()) lists.erase(found);
}

}  // namespace larivex
