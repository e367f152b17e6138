// The school day's timetable as a teacher writes it (content/schedule/): named periods, such as
// breakfast at home, the bell, lessons, the break, lunch, sport, going home and dinner, each
// from its start to its end hour, at a place of the yard, with what the student does then.
// It tells which period a clock time is in and which period comes after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Record.h"
#include "platform/assets/RecordKind.h"

namespace larivex {

struct SchoolPeriod {
  std::string name;             // "☕ Istirahat"; not empty
  std::string start = "07:00";  // clock time "HH:MM" (or "HH.MM"), 00:00 to 23:59
  std::string end = "08:00";    // after start; the period is over from this minute on
  std::string place;            // the placeName of the place it points to ("Canteen"); not empty
  std::string todo;             // what to do in it, a few words; not empty
};

class SchoolSchedule : public Record {
 public:
  static const RecordKind& StaticKind();

  std::vector<SchoolPeriod> periods;  // in any order; no two overlap
  // The line of the period in progress: {0} its name, {1} its start, {2} its end, {3} its todo,
  // {4} the title of its place.
  std::string nowText = "{0} ({1}–{2}): {3}";
  // The line of the period that comes next, with the same placeholders.
  std::string nextText = "Berikutnya {1}: {0} di {4}";
  // How the lines write a time: {0} the hour, {1} the minute.
  std::string timeText = "{0:00}.{1:00}";
  int nextMinutes = 10;  // game minutes before a period's end from which the next one shows; 0–120
};

// Minutes after midnight of a clock time "HH:MM" or "HH.MM" (one hour digit will do); -1 when
// the text is no time from 00:00 to 23:59.
int ClockMinutes(std::string_view time);

// The period in progress at minuteOfDay (minutes after midnight): the one that started then or
// before and ends after it; nullptr between periods and outside them.
const SchoolPeriod* PeriodAt(const std::vector<SchoolPeriod>& periods, int minuteOfDay);
// The period that starts first after minuteOfDay; nullptr when none starts later that day.
const SchoolPeriod* PeriodAfter(const std::vector<SchoolPeriod>& periods, int minuteOfDay);

}  // namespace larivex
