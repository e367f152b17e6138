// The device's own time of day, as a player's phone shows it: used to stamp what the player did
// with the wall-clock time. Tests pin it to a fixed moment.
#pragma once

#include <string>

namespace larivex {

struct TimeOfDay {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
};

class LocalClock {
 public:
  // The current local time of day, from the installed platform's clock when it has one.
  static TimeOfDay Now();
  // Now() written as "HH:mm:ss".
  static std::string NowText();
  // "HH:mm:ss" on a 24-hour clock, two digits each; a field out of its range is clamped into it.
  static std::string ToText(TimeOfDay time);

  using Source = TimeOfDay (*)();
};

}  // namespace larivex
