// An object of the scene tree: a name, ordered children, components, a shown/hidden
// flag and a local scale. Objects are created through the engine or a parent and
// destroyed through the engine at the end of a frame; nothing frees them by hand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Trackable.h"
#include "platform/core/Vec3.h"

namespace larivex {

class Engine;

// What a back end must mirror after a frame; see Engine::TakeChangedObjects.
enum ObjectChange : std::uint32_t {
  kChangeCreated = 1u << 0,
  kChangeShown = 1u << 1,
  kChangeScale = 1u << 2,
  kChangeWidget = 1u << 3,
  kChangeChildren = 1u << 4,
  kChangeStyle = 1u << 5,
};

class Object : public Trackable {
 public:
  Object(Engine& engine, std::string name, Object* parent, bool isTemplate);
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Engine& engine() const { return *engine_; }
  std::uint32_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "Canvas/HUD/NameText": the names from the root down, joined by '/'.
  std::string Path() const;

  // Tree.
  Object* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Object* child(int index) const;  // nullptr outside 0..childCount()-1
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object& CreateChild(std::string name);  // appended as the last child

  // Shown or hidden. Hidden objects and everything below them get no frames.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Style classes for a back end that shows the object (the web's CSS classes), separated
  // by spaces; chosen by the scene.
  const std::string& styleClass() const { return styleClass_; }
  void SetStyleClass(std::string styleClass);

  Vec3 localScale() const { return scale_; }
  void SetLocalScale(Vec3 scale);

  // Components, in the order they were added.
  template <class T>
  T& AddComponent();
  template <class T>
  T* GetComponent() const;
  // On this object first, then below it depth-first, hidden objects included.
  template <class T>
  T* GetComponentInChildren() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool isTemplate() const { return template_; }
  bool isDestroying() const { return destroying_; }
  bool survivesSceneLoads() const { return persistent_; }

  // Change tracking for back ends.
  std::uint32_t changes() const { return changes_; }
  void MarkChanged(std::uint32_t what);
  void ClearChanges() { changes_ = 0; }

 private:
  friend class Engine;
  Component& Attach(std::unique_ptr<Component> component);

  Engine* engine_;
  std::uint32_t id_;
  std::string name_;
  Object* parent_;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string styleClass_;
  Vec3 scale_{1.0f, 1.0f, 1.0f};
  bool active_ = true;
  bool template_ = false;
  bool destroying_ = false;
  bool persistent_ = false;
  std::uint32_t changes_ = 0;
};

template <class T>
T& Object::AddComponent() {
  return static_cast<T&>(Attach(std::make_unique<T>()));
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& component : components_)
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren() const {
  if (T* found = GetComponent<T>()) return found;
  for (const auto& child : children_)
    if (T* found = child->template GetComponentInChildren<T>()) return found;
  return nullptr;
}

}  // namespace larivex
