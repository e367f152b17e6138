// What guides a new student: the school day's period at a clock time, boundaries included, the
// line under the clock that tells it and turns to the next period near its end, a schedule the
// content check refuses, a place the day has not, and the first day's hints starting where the
// saved count says, a damaged count from the first.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Scripts/Time/GameTimeController.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "systems/guide/FirstSteps.h"
#include "systems/guide/NextStep.h"
#include "systems/guide/SchoolSchedule.h"

namespace larivex {
namespace {

// Follows the school day from its smallest parts to the built scene: clock text to minutes,
// minutes to periods, periods to the line NextStep writes, then records through ContentLibrary and
// MainScene in an Engine. The lookup and line tests share kPeriods and need no engine. Tests that
// load records call RegisterAllRecords first, and the scene tests give the engine its content
// before registering and loading scenes. The FirstSteps tests stand apart and work through the
// saved count in PreferenceStore, set or cleared around the first frame.
TEST(SchoolScheduleTest, AClockTimeIsReadWithAColonOrADot) {
  const struct {
    const char* text;
    int minutes;  // -1: no time
  } cases[] = {{"07:00", 420}, {"7:00", 420}, {"07.30", 450}, {"00:00", 0}, {"23:59", 1439},
               {"24:00", -1},  {"12:60", -1}, {"7", -1},      {"07:0", -1}, {"007:00", -1},
               {"-1:00", -1},  {" 7:00", -1}, {"ab:cd", -1},  {"", -1},     {"07:00:00", -1},
               {"10-30", -1},  {"1:5a", -1}};
  // Hours may have one or two digits, minutes must have two, and nothing may stand before or
  // after. "07.30" gives 7 × 60 + 30 = 450. Midnight is a valid 0, so a refusal has to be -1.
  for (const auto& c : cases) EXPECT_EQ(ClockMinutes(c.text), c.minutes) << "'" << c.text << "'";
}

// Written out of order, two of them touching, with gaps between the others.
const std::vector<SchoolPeriod> kPeriods = {{"Malam", "19:00", "21:00", "Home", "tidur"},
                                            {"Sarapan", "06:00", "07:00", "Home", "makan"},
                                            {"Istirahat", "10:00", "10:30", "Canteen", "jajan"},
                                            {"Masuk", "07:00", "07:30", "School", "belajar"}};

// Minutes since midnight, the unit the lookups and LineAt take: At(6, 50) is 410.
constexpr int At(int hour, int minute) {
  return hour * 60 + minute;
}

// The end is exclusive, so touching periods never both hold: at 07:00 Sarapan is over and Masuk
// runs.
TEST(SchoolScheduleTest, APeriodRunsFromItsStartToJustBeforeItsEnd) {
  const struct {
    int minuteOfDay;
    const char* now;   // the period in progress; "" for none
    const char* next;  // the period after; "" for none
  } cases[] = {{At(0, 0), "", "Sarapan"},
               {At(5, 59), "", "Sarapan"},
               {At(6, 0), "Sarapan", "Masuk"},
               {At(6, 59), "Sarapan", "Masuk"},
               {At(7, 0), "Masuk", "Istirahat"},
               {At(7, 29), "Masuk", "Istirahat"},
               {At(7, 30), "", "Istirahat"},
               {At(9, 59), "", "Istirahat"},
               {At(10, 0), "Istirahat", "Malam"},
               {At(10, 30), "", "Malam"},
               {At(19, 0), "Malam", ""},
               {At(20, 59), "Malam", ""},
               {At(21, 0), "", ""},
               {At(23, 59), "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minuteOfDay);
    const SchoolPeriod* now = PeriodAt(kPeriods, c.minuteOfDay);
    // The next period is the one with the earliest start strictly after the minute, whatever the
    // list order. At 07:00 that is Istirahat, not the Masuk just starting, and at 05:59 it is
    // Sarapan though Malam is listed first.
    const SchoolPeriod* next = PeriodAfter(kPeriods, c.minuteOfDay);
    EXPECT_EQ(now != nullptr ? now->name : "", c.now);
    EXPECT_EQ(next != nullptr ? next->name : "", c.next);
  }
}

// With nextMinutes at 10, Sarapan, ending at 07:00, keeps its own line through 06:49 and gives way
// at 06:50. In a gap the next period shows however far off it is, as at 08:00 for 10:00.
TEST(NextStepTest, TheLineTellsThePeriodAndTurnsToTheNextNearItsEnd) {
  SchoolSchedule schedule;
  schedule.periods = kPeriods;
  schedule.nowText = "{0} {1}-{2}: {3} [{4}]";
  schedule.nextText = "lalu {0} {1}-{2}: {3} [{4}]";
  schedule.nextMinutes = 10;
  NextStep step;
  // The step keeps a pointer, so the later edits to schedule reach it without setting it again.
  step.schedule = &schedule;
  step.placeTitles = {{"Home", "Rumah"}, {"School", "Sekolah"}};  // no Canteen: no title
  const struct {
    int minuteOfDay;
    const char* line;
  } cases[] = {
      {At(5, 0), "lalu Sarapan 06.00-07.00: makan [Rumah]"},
      {At(6, 0), "Sarapan 06.00-07.00: makan [Rumah]"},
      {At(6, 49), "Sarapan 06.00-07.00: makan [Rumah]"},
      {At(6, 50), "lalu Masuk 07.00-07.30: belajar [Sekolah]"},
      {At(7, 0), "Masuk 07.00-07.30: belajar [Sekolah]"},
      {At(7, 19), "Masuk 07.00-07.30: belajar [Sekolah]"},
      {At(7, 20), "lalu Istirahat 10.00-10.30: jajan []"},
      {At(8, 0), "lalu Istirahat 10.00-10.30: jajan []"},
      {At(10, 25), "lalu Malam 19.00-21.00: tidur [Rumah]"},
      {At(19, 0), "Malam 19.00-21.00: tidur [Rumah]"},
      // The last period has nothing after it to turn to.
      {At(20, 59), "Malam 19.00-21.00: tidur [Rumah]"},
      {At(21, 0), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(step.LineAt(c.minuteOfDay), c.line) << c.minuteOfDay;

  // Zero turns off the early change: one minute before its end Sarapan still has the line.
  schedule.nextMinutes = 0;
  EXPECT_EQ(step.LineAt(At(6, 59)), "Sarapan 06.00-07.00: makan [Rumah]");
  // Hour and minute are separate arguments, and only the minute is padded here, so 06:00 becomes
  // "6:00" instead of the default "06.00".
  schedule.timeText = "{0}:{1:00}";
  EXPECT_EQ(step.LineAt(At(6, 0)), "Sarapan 6:00-7:00: makan [Rumah]");
  // Without a schedule the line is empty, the same as after the last period.
  step.schedule = nullptr;
  EXPECT_EQ(step.LineAt(At(6, 0)), "");
}

// A schedule record with one period a line, from line 2 on; more: fields after the periods.
std::string ScheduleText(const std::vector<std::string>& periods, const std::string& more = "") {
  std::string text = R"({"kind": "Larivex/School Schedule", "periods": [)";
  // The line break goes before each period, so periods[i] stands on line i + 2, the number its
  // errors must carry.
  for (std::size_t i = 0; i < periods.size(); ++i) text += (i == 0 ? "\n" : ",\n") + periods[i];
  return text + "\n]" + more + "}";
}

// Everything but the times is valid, so an error can come only from them. All share one name, and
// the overlap messages are told apart by their times.
std::string Period(const std::string& start, const std::string& end) {
  return R"({"name": "Masuk", "place": "School", "todo": "belajar", "start": ")" + start +
         R"(", "end": ")" + end + R"("})";
}

TEST(SchoolScheduleTest, APeriodOffTheClockOrInAnothersTimeIsRefused) {
  const std::string offClock = "must be a clock time from 00:00 to 23:59, as 07:00";
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> errors;
  } cases[] = {
      {"from midnight to a minute before", ScheduleText({Period("0:00", "23:59")}), {}},
      {"touching, with a dot",
       ScheduleText({Period("07:00", "08:00"), Period("08.00", "09:00")}),
       {}},
      {"an hour past the day",
       ScheduleText({Period("24:00", "08:00")}),
       {"schedule/s.json:2: periods[0].start: " + offClock}},
      {"a minute past the hour",
       ScheduleText({Period("07:00", "7:60")}),
       {"schedule/s.json:2: periods[0].end: " + offClock}},
      {"ending as it starts",
       ScheduleText({Period("07:00", "07:00")}),
       {"schedule/s.json:2: periods[0].end: must be after start (07:00)"}},
      {"ending before it starts",
       ScheduleText({Period("12:00", "11:00")}),
       {"schedule/s.json:2: periods[0].end: must be after start (12:00)"}},
      {"no place",
       ScheduleText({R"({"name": "Masuk", "place": "", "todo": "x"})"}),
       {"schedule/s.json:2: periods[0].place: must name a place of the day, as Canteen"}},
      {"no name",
       ScheduleText({R"({"place": "School", "todo": "x"})"}),
       {"schedule/s.json:2: periods[0].name: must not be empty"}},
      {"nothing to do",
       ScheduleText({R"({"name": "Masuk", "place": "School"})"}),
       {"schedule/s.json:2: periods[0].todo: must not be empty"}},
      {"a minute into the one before",
       ScheduleText({Period("07:00", "08:00"), Period("07:59", "09:00")}),
       {"schedule/s.json:1: periods: 'Masuk' (07:59–09:00) overlaps 'Masuk' (07:00–08:00)"}},
      // The third starts after the second ends, and still inside the first.
      {"inside a longer one",
       ScheduleText({Period("11:00", "11:30"), Period("07:00", "12:00"), Period("08:00", "09:00")}),
       {"schedule/s.json:1: periods: 'Masuk' (08:00–09:00) overlaps 'Masuk' (07:00–12:00)",
        "schedule/s.json:1: periods: 'Masuk' (11:00–11:30) overlaps 'Masuk' (07:00–12:00)"}},
      {"turning before time",
       ScheduleText({Period("07:00", "08:00")}, R"(, "nextMinutes": -1)"),
       {"schedule/s.json:3: nextMinutes: must be from 0 to 120"}},
      {"turning hours ahead",
       ScheduleText({Period("07:00", "08:00")}, R"(, "nextMinutes": 121)"),
       {"schedule/s.json:3: nextMinutes: must be from 0 to 120"}},
  };
  RegisterAllRecords();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new library for each case keeps one case's errors out of the next.
    ContentLibrary library;
    library.LoadText("schedule/s.json", c.text);
    std::vector<std::string> errors;
    for (const ContentError& error : library.errors()) errors.push_back(error.ToString());
    // The whole list is compared, so an extra error fails as well. The cases without times thus
    // also show that leaving them out adds no error.
    EXPECT_EQ(errors, c.errors);
    // One error is enough to keep the record out: Get gives null for it.
    EXPECT_EQ(library.Get<SchoolSchedule>("schedule/s.json") != nullptr, c.errors.empty());
  }
}

// Bel lasts 10 minutes, equal to nextMinutes, so the line would turn at its very start. Kelas
// lasts 11 and keeps its line for one minute, so only Bel is named. It is a warning, and the
// errors stay empty.
TEST(SchoolScheduleTest, APeriodNoLongerThanTheTurnWarns) {
  RegisterAllRecords();
  ContentLibrary library;
  library.LoadText("schedule/s.json", R"({"kind": "Larivex/School Schedule", "nextMinutes": 10,
      "periods": [{"name": "Bel", "start": "07:00", "end": "07:10", "place": "School", "todo": "x"},
                  {"name": "Kelas", "start": "07:10", "end": "07:21", "place": "School", "todo": "y"}]})");
  EXPECT_TRUE(library.errors().empty());
  // An assertion, since the next check reads the first warning.
  ASSERT_EQ(library.warnings().size(), 1u);
  EXPECT_EQ(library.warnings()[0].ToString(),
            "schedule/s.json:2: periods: 'Bel' (07:00–07:10) lasts no longer than nextMinutes, so "
            "its own line never shows");
}

// The day built over a schedule of its own: the line under the clock follows it, and a period
// whose place the day has not is reported and shows without it.
TEST(NextStepTest, TheDaysScheduleDrivesTheLineAndNamesAnUnknownPlace) {
  RegisterAllRecords();
  CaptureLogSink log;
  ContentLibrary library;
  library.LoadTexts(
      {{"scenes/main.json", R"({"kind": "Larivex/Scene/Main", "places": ["places/kolam.json"],
            "schedule": "schedule/s.json"})"},
       {"places/kolam.json", R"({"kind": "Larivex/Place", "placeName": "Pond", "title": "Kolam",
            "zoneCenter": {"x": 1, "y": 1, "z": 1}, "zoneSize": {"x": 1, "y": 1, "z": 1}})"},
       {"schedule/s.json", R"({"kind": "Larivex/School Schedule", "nextText": "lalu {0} di {4}",
            "periods": [
              {"name": "Pagi", "start": "06:00", "end": "07:00", "place": "Pond", "todo": "a"},
              {"name": "Siang", "start": "07:00", "end": "08:00", "place": "Pnd", "todo": "b"}]})"}});
  ASSERT_TRUE(library.errors().empty()) << library.errors()[0].ToString();
  Engine engine;
  engine.SetContent(&library);
  RegisterGameScenes(engine);
  // Drops what registering logged, so only the scene's loading is examined.
  log.Clear();
  ASSERT_TRUE(engine.LoadSceneNow("MainScene"));
  std::vector<std::string> errors;
  // rfind from position 0 matches only at the start of the line, which picks out the scene's own
  // messages.
  for (const std::string& line : log.Lines())
    if (line.rfind("MainScene:", 0) == 0) errors.push_back(line);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "MainScene: schedule/s.json: periods[1].place: 'Pnd' is no place of the "
                        "day (they are Pond); the period shows without its place"}));

  // A reference into the controller, so each assignment below moves the game's own clock.
  auto& clock = engine.Find("GameSystems")->GetComponent<GameTimeController>()->currentTime01;
  const Object* line = engine.Find("Canvas/Clock/NextStep");
  ASSERT_NE(line, nullptr);
  // The extra half minute keeps float rounding off the minute's edge: 50.5 is 06:50 for certain.
  // The record sets no nextMinutes, so the turn there comes from the default.
  const struct {
    float time01;  // of the day from 06:00
    const char* text;
  } cases[] = {{0.0f, "Pagi (06.00–07.00): a"},
               {50.5f / 1440.0f, "lalu Siang di "},
               {60.5f / 1440.0f, "Siang (07.00–08.00): b"},
               {120.5f / 1440.0f, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    clock = c.time01;
    // A frame of no length refreshes the line without moving the clock on.
    engine.RunFrame(0.0f);
    EXPECT_EQ(line->GetComponent<Text>()->text(), c.text);
    // An empty line also switches its object off.
    EXPECT_EQ(line->activeSelf(), *c.text != '\0');
  }
}

// A missing schedule does not stop the scene: it loads, reports once and builds no line object.
TEST(NextStepTest, AScheduleThatIsNotThereIsReportedAndNoLineShows) {
  RegisterAllRecords();
  CaptureLogSink log;
  ContentLibrary library;
  library.LoadTexts({{"scenes/main.json", R"({"kind": "Larivex/Scene/Main",
            "schedule": "schedule/hilang.json"})"}});
  Engine engine;
  engine.SetContent(&library);
  RegisterGameScenes(engine);
  log.Clear();
  ASSERT_TRUE(engine.LoadSceneNow("MainScene"));
  EXPECT_EQ(engine.Find("Canvas/Clock/NextStep"), nullptr);
  EXPECT_EQ(log.Count("MainScene: scenes/main.json lists the schedule 'schedule/hilang.json', "
                      "but there is no such record; the schedule is left out"),
            1);
}

// The saved count is the index of the first hint to show: with three hints, 2 shows the last, 3 or
// more shows none, and a negative count starts at 0.
TEST(FirstStepsTest, TheHintsStartAtTheSavedCount) {
  const struct {
    int saved;
    int first;  // the hint shown first; -1: none
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {7, -1}, {-4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    HeadlessPlatform platform;
    // Saved before the component exists, so its first frame finds the count.
    PreferenceStore::Current().SetInt("FIRST_STEPS_SEEN", c.saved);
    Engine engine;
    FirstSteps* steps = nullptr;
    {
      Engine::Batch batch(engine);
      Object& hints = engine.CreateObject("Hints");
      steps = &hints.AddComponent<FirstSteps>();
      for (const char* name : {"A", "B", "C"}) steps->hints.push_back(&hints.CreateChild(name));
    }
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(steps->showing(), c.first);
    // At most one hint is active, and with -1 no index matches, so all three must be off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(steps->hints[i]->activeSelf(), i == c.first) << i;
  }
}

TEST(FirstStepsTest, ANewDaysClearedPreferencesKeepTheHintsDismissed) {
  // "Main lagi" clears the day's preferences; the hints once dismissed stay dismissed, and
  // one never dismissed is not marked as seen.
  for (const int dismissed : {0, 2}) {
    SCOPED_TRACE(dismissed);
    HeadlessPlatform platform;
    Engine engine;
    DayEvents events;
    FirstSteps* steps = nullptr;
    {
      Engine::Batch batch(engine);
      Object& hints = engine.CreateObject("Hints");
      steps = &hints.AddComponent<FirstSteps>();
      steps->events = &events;
      for (const char* name : {"A", "B", "C"}) steps->hints.push_back(&hints.CreateChild(name));
    }
    engine.RunFrame(1.0f / 60.0f);
    for (int i = 0; i < dismissed; ++i) steps->Dismiss();
    // The store is emptied before the event fires, so whatever is found afterwards was written
    // back in answer to it.
    PreferenceStore::Current().DeleteAll();
    events.OnPreferencesCleared.Invoke();
    // GetInt's default of 0 would hide a zero wrongly written back, so the key's absence is
    // checked by itself.
    EXPECT_EQ(PreferenceStore::Current().HasKey("FIRST_STEPS_SEEN"), dismissed > 0);
    EXPECT_EQ(PreferenceStore::Current().GetInt("FIRST_STEPS_SEEN", 0), dismissed);
  }
}

}  // namespace
}  // namespace larivex
