#include "platform/platform.h"

#include <utility>

namespace larivex {
namespace {

Platform& Current() {
  static Platform platform;
  return platform;
}

}  // namespace

void Platform::Install(Platform services) {
  Platform& current = Current();
  // The back end's sink is one of the log's sinks, beside listeners such as a test's capture.
  if (current.log != services.log) {
    if (current.log != nullptr) Log::RemoveSink(current.log);
    if (services.log != nullptr) Log::AddSink(services.log);
  }
  current = std::move(services);
}

const Platform& Platform::Installed() {
  return Current();
}

void Platform::Quit() {
  // A copy: the handler may install another platform.
  const std::function<void()> quit = Current().quit;
  if (quit) quit();
}

bool Platform::ReducedMotion() {
  const std::function<bool()>& reduced = Current().reducedMotion;
  return reduced && reduced();
}

ScopedPlatform::ScopedPlatform(Platform services) : previous_(Platform::Installed()) {
  Platform::Install(std::move(services));
}

ScopedPlatform::~ScopedPlatform() {
  Platform::Install(std::move(previous_));
}

}  // namespace larivex
