/*
 * Keeps nested clone contexts as a stack and, on Apply, moves recorded references from originals
 * to their copies.
 */
#include "platform/core/Ref.h"

namespace larivex {

CloneContext* CloneContext::active_ = nullptr;

CloneContext::CloneContext() : previous_(active_) {
  active_ = this;
}

CloneContext::~CloneContext() {
  if (active_ == this) active_ = previous_;
}

void CloneContext::Apply() {
  if (active_ == this) active_ = previous_;
  for (RefBase* ref : refs_) {
    auto found = copies_.find(ref->target());
    // A reference whose target was never mapped keeps its target.
    if (found != copies_.end()) ref->Retarget(found->second);
  }
  refs_.clear();
}

}  // namespace larivex
