/*
 * Shows a list of hints one after another and keeps the number dismissed in the preferences.
 * Update brings up the first hint once nothing is to be waited for, and Dismiss saves the new
 * count and moves on to the next. When the count reaches the end of the list, finished_ turns
 * Update into a no-op.
 */
#include "systems/guide/FirstSteps.h"

#include <algorithm>

#include "platform/core/ComponentType.h"
#include "platform/store/PreferenceStore.h"

namespace larivex {

const ComponentType& FirstSteps::StaticType() {
  static const ComponentType type =
      Describe<FirstSteps>("FirstSteps")
          .Field("waitWhileShown", &FirstSteps::waitWhileShown)
          .Field("seenKey", &FirstSteps::seenKey)
          .Field("events", &FirstSteps::events)
          .ReadOnly("showing", &FirstSteps::showing, "press the hint's Oke (Dismiss)")
          .Operation("Dismiss", &FirstSteps::Dismiss);
  return type;
}

void FirstSteps::Start() {
  for (const Ref<Object>& hint : hints) {
    if (hint) hint->SetActive(false);
  }
  seen_ = std::max(0, PreferenceStore::Current().GetInt(seenKey, 0));
  if (events) {
    // seen_ outlives the clearing of the store, so the count can be written back from it. A count
    // of 0 needs no write, as a missing key reads as 0.
    events->OnPreferencesCleared.Subscribe(*this, [this] {
      if (seen_ > 0) PreferenceStore::Current().SetInt(seenKey, seen_);
    });
  }
}

void FirstSteps::Update(float) {
  if (finished_) return;
  // A later talk (the nurse at the clinic) sets the hint aside until it is over.
  const bool waiting = waitWhileShown && waitWhileShown->activeInHierarchy();
  if (showing_ >= 0) {
    // Set every frame, so the hint comes back by itself when the talk ends, still undismissed.
    if (hints[showing_]) hints[showing_]->SetActive(!waiting);
    return;
  }
  if (!waiting) ShowNext();
}

void FirstSteps::ShowNext() {
  const int seen = PreferenceStore::Current().GetInt(seenKey, 0);
  // A saved count below 0 (a damaged file) starts from the first hint.
  const int next = seen < 0 ? 0 : seen;
  if (next >= static_cast<int>(hints.size())) {
    finished_ = true;
    return;
  }
  showing_ = next;
  if (hints[next]) hints[next]->SetActive(true);
}

void FirstSteps::Dismiss() {
  if (showing_ < 0) return;
  if (hints[showing_]) hints[showing_]->SetActive(false);
  seen_ = std::max(seen_, showing_ + 1);
  // Must be written before ShowNext, which reads the count back from the store; otherwise the hint
  // just dismissed would show again.
  PreferenceStore::Current().SetInt(seenKey, seen_);
  showing_ = -1;
  ShowNext();
}

}  // namespace larivex
