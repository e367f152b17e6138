// The first day's hints, once on a device: when the opening talk has stepped aside, one hint at
// a time, each until its "Oke", set aside while a later talk is on screen. How many were dismissed
// is saved with the preferences, so a later day or a reload shows none again, and a reload in the
// middle goes on from the next.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "systems/day/DayEvents.h"

namespace larivex {

class FirstSteps : public Component {
  LARIVEX_COMPONENT(FirstSteps)

 public:
  Ref<Object> waitWhileShown;      // no hint while it shows (the opening talk)
  std::vector<Ref<Object>> hints;  // in the order they are shown; each hidden until its turn
  std::string seenKey = "FIRST_STEPS_SEEN";  // the preference: how many hints were dismissed
  // A new day clears the day's preferences; the hints are the device's, so the count is kept.
  Ref<DayEvents> events;

  // The hint on screen, counting from 0; -1 while none is.
  int showing() const { return showing_; }
  // The showing hint's "Oke": it goes for good, and the next one, if any, shows.
  void Dismiss();

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  void ShowNext();

  int showing_ = -1;
  int seen_ = 0;           // hints dismissed on this device, as last read or written
  bool finished_ = false;  // every hint dismissed, now or on an earlier day
};

}  // namespace larivex
