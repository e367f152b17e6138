// A piece of behaviour or state attached to an object. The engine calls its hooks at
// fixed moments: Awake at creation, OnEnable/OnDisable as it becomes live or stops being
// live, Start once before its first frame, Update every frame, OnDestroy before it goes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Trackable.h"

namespace larivex {

class Object;
class Engine;
struct ComponentType;

class Component : public Trackable {
 public:
  Component() = default;
  // A copy belongs to no object yet and has not gone through any hook.
  Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Object& object() const { return *object_; }
  Engine& engine() const;

  // Whether the component takes part in frames; a disabled component gets no Update.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object shown in the hierarchy, and awake: receives Update.
  bool isActiveAndEnabled() const { return live_; }

  // The fields and operations the tools reach, by name.
  virtual const ComponentType& type() const = 0;
  // A copy for a template instance; nullptr for a component that cannot be copied.
  virtual std::unique_ptr<Component> Clone() const = 0;

  // "Name (Type)": the default text form of a component, as log lines show it.
  std::string ToString() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // Does nothing: a component that keeps this one is left out of the frames' updates after its
  // first, so overrides never call it.
  virtual void Update(float dt);
  virtual void OnDestroy() {}

  // A scene wired wrong (a reference left unset): logs "Type on Path: sentence" as an error
  // the first time this component says that sentence, so a frame loop never floods the log.
  void ReportWiringOnce(std::string_view sentence);

 private:
  friend class Engine;
  friend class Object;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool idle_ = false;                        // its Update does nothing
  std::vector<std::size_t> reportedWiring_;  // hashes of the sentences already logged
};

}  // namespace larivex

// Declares what every concrete component needs: its description and its copy.
// The description itself is written next to the fields with LARIVEX_DESCRIBE.
#define LARIVEX_COMPONENT(Class)                                 \
 public:                                                         \
  static const ::larivex::ComponentType& StaticType();           \
  const ::larivex::ComponentType& type() const override {        \
    return StaticType();                                         \
  }                                                              \
  std::unique_ptr<::larivex::Component> Clone() const override { \
    return ::larivex::CloneComponent<Class>(*this);              \
  }

namespace larivex {

template <class C>
std::unique_ptr<Component> CloneComponent(const C& original) {
  if constexpr (std::is_copy_constructible_v<C>) {
    return std::make_unique<C>(original);
  } else {
    return nullptr;
  }
}

}  // namespace larivex
