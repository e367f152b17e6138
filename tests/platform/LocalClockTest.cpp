/*
 * Checks how a time of day becomes text and where the reading comes from: a clock installed with
 * ScopedPlatform, or the device's local time once no such scope is left. Installed clocks return
 * fixed times, so their text is compared exactly. A device reading cannot be predicted, so it is
 * taken between two calls of std::time and has to match one of the texts built for the seconds in
 * that span.
 */
#include "platform/text/LocalClock.h"

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace larivex {
namespace {

class LocalClockTest : public testing::Test {
 protected:
  static Platform WithClock(LocalClock::Source clock) {
    Platform services;
    services.clock = clock;
    return services;
  }
  static TimeOfDay HalfPastSix() { return {6, 30, 5}; }
  static TimeOfDay LastSecond() { return {23, 59, 59}; }

  // What the device clock may say during the call that runs between the two readings.
  static std::vector<std::string> DeviceTexts(std::time_t first, std::time_t last) {
    std::vector<std::string> texts;
    // Both ends count: equal readings still give one text, and readings of 100 and 101 give two.
    for (std::time_t t = first; t <= last; ++t) {
      std::tm local{};
      localtime_r(&t, &local);
      char text[40];
      // tm_sec may be 60 in a leap second; it is capped at 59 because the text under test is
      // clamped the same way.
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                    local.tm_sec > 59 ? 59 : local.tm_sec);
      texts.push_back(text);
    }
    return texts;
  }
};

TEST_F(LocalClockTest, ToTextIsZeroPaddedTwentyFourHour) {
  struct Case {
    TimeOfDay time;
    const char* expected;
  };
  // Each field is clamped by itself with no carry: {1000, 5, 5} keeps its minute and second and
  // becomes 23:05:05.
  const Case cases[] = {
      {{0, 0, 0}, "00:00:00"},
      {{23, 59, 59}, "23:59:59"},
      {{7, 5, 9}, "07:05:09"},
      {{13, 0, 30}, "13:00:30"},
      {{12, 10, 0}, "12:10:00"},
      // Out of range fields are clamped, so the text keeps its shape.
      {{24, 60, 60}, "23:59:59"},
      {{-1, -30, -5}, "00:00:00"},
      {{1000, 5, 5}, "23:05:05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalClock::ToText(c.time), c.expected)
        << c.time.hour << ":" << c.time.minute << ":" << c.time.second;
  }
}

TEST_F(LocalClockTest, InstalledClockIsUsedUntilItsPlatformGoes) {
  {
    ScopedPlatform platform(WithClock(&HalfPastSix));
    const TimeOfDay pinned = LocalClock::Now();
    EXPECT_EQ(pinned.hour, 6);
    EXPECT_EQ(pinned.minute, 30);
    EXPECT_EQ(pinned.second, 5);
    EXPECT_EQ(LocalClock::NowText(), "06:30:05");
    {
      ScopedPlatform inner(WithClock(&LastSecond));
      EXPECT_EQ(LocalClock::NowText(), "23:59:59");
    }
    // The end of the inner scope has to bring back the outer clock, not the device's.
    EXPECT_EQ(LocalClock::NowText(), "06:30:05");
  }

  // Both scopes have ended here, so the reading comes from the device.
  const std::time_t before = std::time(nullptr);
  const std::string text = LocalClock::NowText();
  const std::time_t after = std::time(nullptr);
  const std::vector<std::string> possible = DeviceTexts(before, after);
  EXPECT_NE(std::find(possible.begin(), possible.end(), text), possible.end())
      << text << " is not the device's time";
}

TEST_F(LocalClockTest, DeviceTimeIsTheLocalTimeOfDay) {
  const std::time_t before = std::time(nullptr);
  const TimeOfDay now = LocalClock::Now();
  const std::time_t after = std::time(nullptr);
  const std::vector<std::string> possible = DeviceTexts(before, after);
  const std::string text = LocalClock::ToText(now);
  EXPECT_NE(std::find(possible.begin(), possible.end(), text), possible.end())
      << text << " is not the device's time";
}

}  // namespace
}  // namespace larivex
