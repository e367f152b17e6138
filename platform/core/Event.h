// A callback list: invoking it calls each callback in subscription order, synchronously.
// Callbacks added while it runs wait for the next invocation; callbacks removed while it
// runs are not called. A callback bound to an owner is dropped once the owner is destroyed,
// so a listener that forgets to unsubscribe can never be called after it is gone.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace larivex {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy gets its own handlers, so references they capture follow a template copy.
  Event(const Event& other) { CopyFrom(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }

  // A listener added by code; RemoveCodeListeners removes it.
  int Subscribe(Handler handler) { return Add(std::move(handler), nullptr, false); }
  // A listener added by code that lives only as long as owner.
  int Subscribe(const Trackable& owner, Handler handler) {
    return Add(std::move(handler), &owner, false);
  }
  // A listener configured by the scene; code cannot remove it with RemoveCodeListeners.
  int AddSceneListener(Handler handler) { return Add(std::move(handler), nullptr, true); }
  int AddSceneListener(const Trackable& owner, Handler handler) {
    return Add(std::move(handler), &owner, true);
  }

  void Unsubscribe(int id) {
    for (auto& entry : entries_)
      if (entry.id == id) entry.removed = true;
    Compact();
  }
  void RemoveCodeListeners() {
    for (auto& entry : entries_)
      if (!entry.fromScene) entry.removed = true;
    Compact();
  }
  void Clear() {
    for (auto& entry : entries_) entry.removed = true;
    Compact();
  }

  void Invoke(Args... args) {
    ++invoking_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].removed) continue;
      if (entries_[i].owned && !entries_[i].owner) {
        entries_[i].removed = true;
        continue;
      }
      // Keep the handler alive even if the list grows or the entry is removed meanwhile.
      std::shared_ptr<Handler> handler = entries_[i].handler;
      (*handler)(args...);
    }
    --invoking_;
    Compact();
  }

  // Live listeners, owners still present.
  int count() const {
    int n = 0;
    for (const auto& entry : entries_)
      if (!entry.removed && (!entry.owned || entry.owner)) ++n;
    return n;
  }
  bool empty() const { return count() == 0; }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Handler> handler;
    Ref<Trackable> owner;
    bool owned;
    bool fromScene;
    bool removed;
  };

  int Add(Handler handler, const Trackable* owner, bool fromScene) {
    const int id = ++lastId_;
    Entry entry{id,        std::make_shared<Handler>(std::move(handler)),
                nullptr,   owner != nullptr,
                fromScene, false};
    if (owner != nullptr) entry.owner = const_cast<Trackable*>(owner);
    entries_.push_back(std::move(entry));
    return id;
  }
  void CopyFrom(const Event& other) {
    for (const auto& entry : other.entries_) {
      if (entry.removed) continue;
      Entry copy = entry;
      copy.handler = std::make_shared<Handler>(*entry.handler);
      entries_.push_back(std::move(copy));
    }
    lastId_ = other.lastId_;
  }
  void Compact() {
    if (invoking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> entries_;
  int lastId_ = 0;
  int invoking_ = 0;
};

}  // namespace larivex
