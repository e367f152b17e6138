// What every fuzz target shares: a property that must hold, and a scratch folder of its own.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace larivex::fuzz {

// A broken property is a finding: abort so libFuzzer keeps the input.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

// One folder per run under /tmp, named after the target, made on first use and removed when
// the run ends (libFuzzer ends a timed run with exit()).
inline const std::string& ScratchFolder(const char* target) {
  static const std::string folder = [target] {
    std::string pattern = std::string("/tmp/larivex-fuzz-") + target + "-XXXXXX";
    Require(::mkdtemp(pattern.data()) != nullptr);
    return pattern;
  }();
  // Registered once the name exists, so it runs before the name is destroyed.
  static const bool removedAtExit = std::atexit([] {
                                      std::error_code ignored;
                                      std::filesystem::remove_all(folder, ignored);
                                    }) == 0;
  (void)removedAtExit;
  return folder;
}

}  // namespace larivex::fuzz
