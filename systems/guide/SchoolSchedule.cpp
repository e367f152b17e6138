/*
 * Reads clock times, finds periods by them and checks a timetable when it is described as a
 * record. Times stay text in the periods and go through ClockMinutes at each use, whose -1 for
 * unreadable text the lookups and checks rely on to pass over bad entries. The record's checks
 * look at each period alone first and then at how the periods lie against each other.
 */
#include "systems/guide/SchoolSchedule.h"

#include <algorithm>
#include <cctype>

#include "platform/assets/DescribeRecord.h"
#include "platform/assets/DescribeStruct.h"

namespace larivex {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;
// The failure message in the schedule's check spells this limit out as 120, so the two have to
// change together.
constexpr int kMostNextMinutes = 120;

bool IsDigit(char c) {
  // The cast matters for characters beyond ASCII, which may be negative as char and are then not
  // valid arguments for isdigit.
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string Span(const SchoolPeriod& period) {
  return "'" + period.name + "' (" + period.start + "–" + period.end + ")";
}

}  // namespace

// The separator must follow one or two characters and have exactly two behind it, and all but the
// separator must be digits before any arithmetic is done. "7:30" gives 7 * 60 + 30 = 450, while
// "7:5" and "24:00" give -1.
int ClockMinutes(std::string_view time) {
  const std::size_t mark = time.find_first_of(":.");
  if (mark == std::string_view::npos || mark < 1 || mark > 2 || time.size() != mark + 3) return -1;
  for (std::size_t i = 0; i < time.size(); ++i)
    if (i != mark && !IsDigit(time[i])) return -1;
  int hour = 0;
  for (std::size_t i = 0; i < mark; ++i) hour = hour * 10 + (time[i] - '0');
  const int minute = (time[mark + 1] - '0') * 10 + (time[mark + 2] - '0');
  if (hour >= kHoursPerDay || minute >= kMinutesPerHour) return -1;
  return hour * kMinutesPerHour + minute;
}

const SchoolPeriod* PeriodAt(const std::vector<SchoolPeriod>& periods, int minuteOfDay) {
  for (const SchoolPeriod& period : periods) {
    const int start = ClockMinutes(period.start);
    // The end is exclusive, so at 08:00 a period from 07:00 to 08:00 is over and one starting at
    // 08:00 is in progress. An unreadable end is -1, which no minute of the day lies below, so
    // such a period is not matched.
    if (start >= 0 && start <= minuteOfDay && minuteOfDay < ClockMinutes(period.end))
      return &period;
  }
  return nullptr;
}

// Scans the whole list, as the periods may be in any order. A period that starts exactly at
// minuteOfDay is not after it, and of two with the same start the earlier in the list wins. The
// result points into the given vector and is good only while that stays unchanged.
const SchoolPeriod* PeriodAfter(const std::vector<SchoolPeriod>& periods, int minuteOfDay) {
  const SchoolPeriod* first = nullptr;
  // 1440, one more than the latest clock time, so any readable start later than minuteOfDay can be
  // the first candidate.
  int firstStart = kHoursPerDay * kMinutesPerHour;
  for (const SchoolPeriod& period : periods) {
    const int start = ClockMinutes(period.start);
    if (start > minuteOfDay && start < firstStart) {
      first = &period;
      firstStart = start;
    }
  }
  return first;
}

const RecordKind& SchoolSchedule::StaticKind() {
  static const RecordKind kind =
      DescribeRecord<SchoolSchedule>("Larivex/School Schedule", "schedule")
          .Field("periods", &SchoolSchedule::periods,
                 DescribeStruct<SchoolPeriod>()
                     .Field("name", &SchoolPeriod::name)
                     .Field("start", &SchoolPeriod::start)
                     .Field("end", &SchoolPeriod::end)
                     .Field("place", &SchoolPeriod::place)
                     .Field("todo", &SchoolPeriod::todo)
                     .Check([](const SchoolPeriod& period, RecordCheck& check) {
                       if (period.name.empty()) check.Fail("name", "must not be empty");
                       const int start = ClockMinutes(period.start);
                       const int end = ClockMinutes(period.end);
                       if (start < 0)
                         check.Fail("start", "must be a clock time from 00:00 to 23:59, as 07:00");
                       if (end < 0)
                         check.Fail("end", "must be a clock time from 00:00 to 23:59, as 07:00");
                       // Compared only when both times could be read, so an unreadable time is not
                       // also reported as a wrong order.
                       if (start >= 0 && end >= 0 && end <= start)
                         check.Fail("end", "must be after start (" + period.start + ")");
                       if (period.place.empty())
                         check.Fail("place", "must name a place of the day, as Canteen");
                       if (period.todo.empty()) check.Fail("todo", "must not be empty");
                     }))
          .Field("nowText", &SchoolSchedule::nowText)
          .Field("nextText", &SchoolSchedule::nextText)
          .Field("timeText", &SchoolSchedule::timeText)
          .Field("nextMinutes", &SchoolSchedule::nextMinutes)
          .Check([](const SchoolSchedule& schedule, RecordCheck& check) {
            if (schedule.nextMinutes < 0 || schedule.nextMinutes > kMostNextMinutes)
              check.Fail("nextMinutes", "must be from 0 to 120");
            // In order of start, each period must be over before the next one starts: the line
            // under the clock tells one period at a time.
            std::vector<const SchoolPeriod*> byStart;
            for (const SchoolPeriod& period : schedule.periods) {
              const int start = ClockMinutes(period.start);
              const int end = ClockMinutes(period.end);
              // Periods with unreadable or reversed times are left out; the check on each period
              // reports those, and they have no span to compare.
              if (start >= 0 && end > start) byStart.push_back(&period);
            }
            // Stable, so periods with the same start keep their list order and the messages come
            // out in a predictable order.
            std::stable_sort(byStart.begin(), byStart.end(),
                             [](const SchoolPeriod* a, const SchoolPeriod* b) {
                               return ClockMinutes(a->start) < ClockMinutes(b->start);
                             });
            const SchoolPeriod* latest = nullptr;  // of those before, the one that ends last
            for (const SchoolPeriod* period : byStart) {
              // Comparing with the latest end rather than the previous period catches overlaps
              // with a long one: after 08:00–12:00 and 09:00–10:00, a period at 11:00 is clear of
              // the second but still inside the first. Starting exactly at the latest end is
              // allowed.
              if (latest != nullptr && ClockMinutes(period->start) < ClockMinutes(latest->end))
                check.Fail("periods", Span(*period) + " overlaps " + Span(*latest));
              if (latest == nullptr || ClockMinutes(period->end) > ClockMinutes(latest->end))
                latest = period;
            }
            // A period no longer than the warning shows only what comes after it.
            for (const SchoolPeriod* period : byStart) {
              // With nextMinutes 10, a period of 10 minutes has just 10 left at its start, not
              // more than 10, so NextStep::LineAt already prefers a following period.
              if (ClockMinutes(period->end) - ClockMinutes(period->start) <= schedule.nextMinutes)
                check.Warn("periods", Span(*period) + " lasts no longer than nextMinutes, so " +
                                          "its own line never shows");
            }
          });
  return kind;
}

}  // namespace larivex
