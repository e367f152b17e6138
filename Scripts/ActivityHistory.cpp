/*
 * Fills a history entry in the constructor's initialiser list, so it is complete, time stamp
 * included, as soon as it exists.
 */
#include "Scripts/ActivityHistory.h"

#include "platform/text/LocalClock.h"

namespace larivex {

ActivityHistory::ActivityHistory(const StudentActivityData& activity)
    : activityId(activity.activityId),
      activityName(activity.activityName),
      calorieBurn(activity.calorieBurn),
      timeCost(activity.timeCost),
      timeStamp(LocalClock::NowText()) {}

}  // namespace larivex
