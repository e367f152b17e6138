/*
 * Gives each trackable its own token, which outlives it while references hold it.
 */
#include "platform/core/Trackable.h"

namespace larivex {

Trackable::Trackable() : token_(new LifeToken{this, 1}) {}

Trackable::Trackable(const Trackable&) : token_(new LifeToken{this, 1}) {}

Trackable::~Trackable() {
  // Must precede Release, which may delete the token.
  token_->target = nullptr;
  Release(token_);
}

}  // namespace larivex
