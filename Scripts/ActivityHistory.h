// A copy of an activity's figures at the moment the student did it, with the device time.
#pragma once

#include <string>

#include "Scripts/StudentActivityData.h"

namespace larivex {

class ActivityHistory {
 public:
  ActivityHistory() = default;
  // Copies the figures; keeps no reference to the activity. Stamped with the local time now.
  explicit ActivityHistory(const StudentActivityData& activity);

  std::string activityId;
  std::string activityName;
  float calorieBurn = 0.0f;  // kcal
  float timeCost = 0.0f;     // minutes
  std::string timeStamp;     // "HH:mm:ss", device local time
};

}  // namespace larivex
