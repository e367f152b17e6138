/*
 * Reads the time of day from the installed platform's clock, or from the device when no clock is
 * set, and writes it as eight characters, so 7:05:09 becomes 07:05:09.
 */
#include "platform/text/LocalClock.h"

#include <algorithm>
#include <ctime>

#include "platform/platform.h"

namespace larivex {
namespace {

TimeOfDay DeviceTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // A failed clock read or conversion gives 00:00:00, since the empty braces take the defaults of
  // TimeOfDay.
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

void AppendTwoDigits(std::string& out, int value, int largest) {
  // The clamp keeps both characters digits: with largest 59, 75 is written as 59 and -3 as 00.
  value = std::clamp(value, 0, largest);
  out.push_back(static_cast<char>('0' + value / 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

TimeOfDay LocalClock::Now() {
  const Source source = Platform::Installed().clock;
  return source != nullptr ? source() : DeviceTime();
}

std::string LocalClock::NowText() {
  return ToText(Now());
}

std::string LocalClock::ToText(TimeOfDay time) {
  std::string text;
  text.reserve(8);
  AppendTwoDigits(text, time.hour, 23);
  text.push_back(':');
  AppendTwoDigits(text, time.minute, 59);
  text.push_back(':');
  // A leap second (60) is shown as 59.
  AppendTwoDigits(text, time.second, 59);
  return text;
}

}  // namespace larivex
