// Every service without a screen, speakers or a browser, for tests, the simulator and the
// tools: preferences in memory unless a store is given, media on the deterministic clock of
// HeadlessMedia, an input state that a script or a test presses, a quit that is only noted, and
// the device's clock unless one is pinned. Installed for as long as it lives; the platform
// before it comes back after.
#pragma once

#include "platform/headless/HeadlessMedia.h"
#include "platform/platform.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace larivex {

class HeadlessPlatform {
 public:
  struct Options {
    LogSink* log = nullptr;                  // not owned (nullptr: lines go to listeners only)
    PreferenceStore* preferences = nullptr;  // not owned (nullptr: a store of its own, in memory)
    LocalClock::Source clock = nullptr;      // nullptr: the device's clock
  };

  HeadlessPlatform() : HeadlessPlatform(Options{}) {}
  explicit HeadlessPlatform(Options options);
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  InputState& input() { return input_; }
  PreferenceStore& preferences() { return *preferences_; }
  bool quitRequested() const { return quitRequested_; }

 private:
  static Platform Services(HeadlessPlatform& self, const Options& options);

  MemoryPreferenceStore ownStore_;
  PreferenceStore* preferences_;
  InputState input_;
  bool quitRequested_ = false;
  ScopedPlatform installed_;  // last: installed once the services above exist
};

}  // namespace larivex
