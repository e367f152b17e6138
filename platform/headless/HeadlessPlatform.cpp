/*
 * Fills a Platform with headless services and installs it through installed_, whose initializer
 * reads preferences_, so that must be set first.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <memory>

namespace larivex {

HeadlessPlatform::HeadlessPlatform(Options options)
    : preferences_(options.preferences != nullptr ? options.preferences : &ownStore_),
      installed_(Services(*this, options)) {}

Platform HeadlessPlatform::Services(HeadlessPlatform& self, const Options& options) {
  Platform services;
  services.log = options.log;
  services.preferences = self.preferences_;
  services.media = [](MediaKind kind) -> std::unique_ptr<MediaBackend> {
    return std::make_unique<HeadlessMedia>(kind);
  };
  services.input = &self.input_;
  // Holds self by reference, which stays valid because the class cannot be copied.
  services.quit = [&self] { self.quitRequested_ = true; };
  services.clock = options.clock;
  return services;
}

}  // namespace larivex
