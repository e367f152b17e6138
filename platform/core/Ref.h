// A weak reference from one object or component to another. It never dangles:
// once the target is destroyed the reference reads as absent (nullptr, false).
#pragma once

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Trackable.h"

namespace larivex {

class RefBase;

// While a template is copied, every reference copied along is recorded here so that
// references into the template can be pointed at the matching part of the copy.
class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  void Map(const Trackable& original, Trackable& copy) { copies_[&original] = &copy; }
  // Stops recording and retargets the recorded references.
  void Apply();

  static void Record(RefBase* ref) {
    if (active_ != nullptr) active_->refs_.insert(ref);
  }
  static void Forget(RefBase* ref) {
    if (active_ != nullptr) active_->refs_.erase(ref);
  }

 private:
  static CloneContext* active_;
  CloneContext* previous_;
  std::unordered_set<RefBase*> refs_;
  std::unordered_map<const Trackable*, Trackable*> copies_;
};

class RefBase {
 public:
  Trackable* target() const { return token_ != nullptr ? token_->target : nullptr; }

 protected:
  RefBase() = default;
  explicit RefBase(const Trackable* target) : token_(target ? target->lifeToken() : nullptr) {
    Trackable::Retain(token_);
  }
  RefBase(const RefBase& other) : token_(other.token_) {
    Trackable::Retain(token_);
    CloneContext::Record(this);
  }
  RefBase& operator=(const RefBase& other) {
    if (this != &other) Retarget(other.target());
    return *this;
  }
  ~RefBase() {
    CloneContext::Forget(this);
    Trackable::Release(token_);
  }
  void Retarget(const Trackable* target) {
    LifeToken* next = target != nullptr ? target->lifeToken() : nullptr;
    Trackable::Retain(next);
    Trackable::Release(token_);
    token_ = next;
  }

 private:
  friend class CloneContext;
  LifeToken* token_ = nullptr;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(Upcast(target)) {}
  Ref(T& target) : RefBase(Upcast(&target)) {}
  Ref(const Ref& other) = default;
  Ref& operator=(const Ref& other) = default;
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : RefBase(Upcast(static_cast<T*>(other.get()))) {}

  Ref& operator=(T* target) {
    Retarget(Upcast(target));
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Retarget(nullptr);
    return *this;
  }

  T* get() const {
    Trackable* t = target();
    return t != nullptr ? static_cast<T*>(t) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return target() != nullptr; }
  bool operator==(const Ref& other) const { return target() == other.target(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return target() == nullptr; }

 private:
  static const Trackable* Upcast(T* target) { return target; }
};

}  // namespace larivex
