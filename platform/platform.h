// The services a back end lends the game: where log lines go, the saved preferences, what plays
// a video or a sound, what the player is pressing, leaving the game, the device's time of day
// and whether the player asked for less motion. A back end fills one Platform and installs it once,
// before it builds a scene; the game reaches each service through its own interface (Log,
// PreferenceStore::Current, MediaBackend::Make, InputState::Current, Platform::Quit,
// LocalClock::Now) and never knows which back end it runs on.
//
// A new port provides each field below. The headless twin, for tests, the simulator and the
// tools, is platform/headless/HeadlessPlatform; the browser's is built by platform/web/WebGame.
#pragma once

#include <functional>

#include "platform/character/InputState.h"
#include "platform/log/Log.h"
#include "platform/media/MediaBackend.h"
#include "platform/store/PreferenceStore.h"
#include "platform/text/LocalClock.h"

namespace larivex {

struct Platform {
  LogSink* log = nullptr;                  // not owned; receives every line (nullptr: dropped)
  PreferenceStore* preferences = nullptr;  // not owned (nullptr: an in-memory store)
  MediaBackend::Maker media = nullptr;     // nullptr: media that never load
  InputState* input = nullptr;             // not owned (nullptr: a built-in state)
  std::function<void()> quit;              // the player left the game (empty: ignored)
  LocalClock::Source clock = nullptr;      // the time of day (nullptr: the device's clock)
  // Whether the player's system asks for less motion, as it is now (empty: it does not).
  std::function<bool()> reducedMotion;

  // Puts services in place of the ones installed before. Objects made by an earlier platform
  // (a component's media back end) keep what they were made with.
  static void Install(Platform services);
  static const Platform& Installed();
  // The player asked to leave the game.
  static void Quit();
  // The player's system asks for less motion: whatever moves only for show holds still.
  static bool ReducedMotion();
};

// Installs a platform for as long as it lives, then puts back the one before: tests and tools.
class ScopedPlatform {
 public:
  explicit ScopedPlatform(Platform services);
  ~ScopedPlatform();
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;

 private:
  Platform previous_;
};

}  // namespace larivex
