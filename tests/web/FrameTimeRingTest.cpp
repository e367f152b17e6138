// The ring of frame times the benchmarks read: the newest durations, oldest first, whatever
// the count, and never a write past what the page asked for.
#include "platform/web/FrameTimeRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace larivex {
namespace {

TEST(FrameTimeRing, CopiesTheNewestOldestFirst) {
  constexpr std::size_t kKept = FrameTimeRing::kKept;
  const struct {
    std::size_t added;
    std::size_t capacity;
  } cases[] = {
      {0, 8},                  // nothing timed yet
      {3, 8},                  // fewer than asked for
      {3, 2},                  // more than asked for
      {kKept, kKept},          // exactly full
      {kKept + 5, kKept},      // wrapped once
      {kKept * 2 + 7, 4},      // wrapped twice, a few asked for
      {kKept + 1, kKept + 3},  // asked for more than the ring holds
  };
  constexpr double kUntouched = -1.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.added << " added, " << c.capacity << " asked for");
    FrameTimeRing ring;
    for (std::size_t i = 1; i <= c.added; ++i) ring.Add(static_cast<double>(i));

    const std::size_t expected = std::min({c.added, kKept, c.capacity});
    EXPECT_EQ(ring.size(), std::min(c.added, kKept));
    std::vector<double> out(c.capacity + 2, kUntouched);
    ASSERT_EQ(ring.CopyNewest(out.data(), c.capacity), expected);
    for (std::size_t i = 0; i < expected; ++i)
      EXPECT_EQ(out[i], static_cast<double>(c.added - expected + 1 + i)) << "at " << i;
    for (std::size_t i = expected; i < out.size(); ++i) EXPECT_EQ(out[i], kUntouched);
  }
}

}  // namespace
}  // namespace larivex
