// How long the page's last frames took, for the benchmarks (bench/web): a fixed ring, so timing
// every frame of a long day costs no allocation and no growth.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace larivex {

class FrameTimeRing {
 public:
  static constexpr std::size_t kKept = 600;  // frames: ten seconds at 60 frames per second

  void Add(double milliseconds) {
    times_[added_ % kKept] = milliseconds;
    ++added_;
  }
  // How many durations are kept, at most kKept.
  std::size_t size() const { return std::min(added_, kKept); }
  // Copies up to `capacity` of the newest durations into `out`, oldest first; returns how many.
  std::size_t CopyNewest(double* out, std::size_t capacity) const {
    const std::size_t count = std::min(size(), capacity);
    for (std::size_t i = 0; i < count; ++i) out[i] = times_[(added_ - count + i) % kKept];
    return count;
  }

 private:
  std::array<double, kKept> times_{};
  std::size_t added_ = 0;
};

}  // namespace larivex
