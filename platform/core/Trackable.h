// Identity for everything a Ref<T> may point at: objects and components.
// Each trackable owns a small life token; weak references share the token and
// read the target as absent once the trackable is gone.
#pragma once

namespace larivex {

class Trackable;

struct LifeToken {
  Trackable* target = nullptr;  // cleared when the trackable is destroyed
  int holders = 0;              // the trackable itself plus every reference
};

class Trackable {
 public:
  Trackable();
  // A copy is a new identity: references to the original never read the copy.
  Trackable(const Trackable&);
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable();

  LifeToken* lifeToken() const { return token_; }

  static void Retain(LifeToken* token) {
    if (token != nullptr) ++token->holders;
  }
  static void Release(LifeToken* token) {
    if (token != nullptr && --token->holders == 0) delete token;
  }

 private:
  LifeToken* token_;
};

}  // namespace larivex
