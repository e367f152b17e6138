// The day's end among the day's systems: the recorder of the day's blood sugar, meals and
// activities; which food is blamed for the highest spike; which advice the day earns; the
// evaluation's chart marks; and the end itself, once and in its order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Scripts/EvaluationManager.h"
#include "Scripts/FoodData.h"
#include "Scripts/MissionManager.h"
#include "Scripts/Player/PlayerVitals.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "Scripts/StudentActivityData.h"
#include "Scripts/Time/GameTimeController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/Text.h"
#include "systems/day/DayEnd.h"
#include "systems/day/DayEvents.h"
#include "systems/day/DayIntake.h"
#include "systems/day/DayTimeline.h"
#include "systems/day/EndOfDayScreen.h"

namespace larivex {
namespace {

// A food with only the figures that matter here; the one name serves as both foodId and foodName.
// The loads noted beside the foods below are impact times carbohydrates over a hundred, so 60 and
// 50 give 30.
FoodData Food(std::string name, float glycemicImpact, float carbohydrates) {
  FoodData food;
  food.foodId = name;
  food.foodName = name;
  food.glycemicImpact = glycemicImpact;
  food.carbohydrates = carbohydrates;
  return food;
}

// A sweet drink is high-glycemic but light; rice carries more carbohydrate at a lower impact.
TEST(DayTimelineCause, TheHeaviestLoadInTheTwoHoursUpToThePeakIsBlamed) {
  const FoodData rice = Food("Nasi", 60.0f, 50.0f);       // load 30
  const FoodData drink = Food("Teh", 90.0f, 20.0f);       // load 18
  const FoodData bread = Food("Roti", 75.0f, 40.0f);      // load 30, as the rice
  // Two negative figures multiply to a positive 40, which would beat the drink's 18. The last case
  // below therefore fails if the load is taken from the bare product.
  const FoodData broken = Food("Rusak", -80.0f, -50.0f);  // no load, whatever the signs
  // The peak is at 10:00 and the window is two hours, with both ends included. Hours on the
  // quarter are exact in binary, so the cases at 8.0 and 10.0 test the limits themselves and not a
  // rounding of them.
  struct Case {
    const char* what;
    std::vector<DayTimeline::Meal> meals;
    float peakHour;
    const FoodData* cause;
  } const cases[] = {
      {"nothing eaten", {}, 10.0f, nullptr},
      {"load, not impact", {{9.0f, &drink}, {9.5f, &rice}}, 10.0f, &rice},
      {"load, not impact, either order", {{9.0f, &rice}, {9.5f, &drink}}, 10.0f, &rice},
      {"equal loads: the earlier", {{9.0f, &bread}, {9.5f, &rice}}, 10.0f, &bread},
      {"exactly two hours before counts", {{8.0f, &rice}, {9.0f, &drink}}, 10.0f, &rice},
      {"more than two hours before does not", {{7.75f, &rice}, {9.0f, &drink}}, 10.0f, &drink},
      {"only long before", {{6.0f, &rice}}, 10.0f, nullptr},
      {"at the peak itself counts", {{10.0f, &drink}}, 10.0f, &drink},
      {"after the peak does not", {{9.0f, &drink}, {10.25f, &rice}}, 10.0f, &drink},
      {"broken figures weigh nothing", {{9.0f, &broken}, {9.5f, &drink}}, 10.0f, &drink},
  };
  // The causes are compared by address: the answer has to be the very food that was eaten, or null
  // when no meal falls in the window.
  for (const Case& c : cases)
    EXPECT_EQ(DayTimeline::CauseOf(c.meals, c.peakHour, 2.0f), c.cause) << c.what;
}

TEST(DayTimelineClockText, HoursAsTheClockShowsThem) {
  // 9.99 is 9 hours and 59.4 minutes, and must not show as 10:00. 25.25 is past midnight and wraps
  // to a quarter past one.
  const std::pair<float, const char*> cases[] = {
      {6.0f, "06:00"}, {7.5f, "07:30"}, {9.99f, "09:59"}, {21.0f, "21:00"}, {25.25f, "01:15"}};
  for (const auto& [hour, text] : cases) EXPECT_EQ(DayTimeline::ClockText(hour), text) << hour;
}

// One game hour a real second, from six in the morning.
class DayFixture : public ::testing::Test {
 protected:
  // With a day of 24 seconds, the dt handed to a frame is also the game hours it passes: Frames(1,
  // 2.0f) is two hours. The tests below read their times from that.
  DayFixture() {
    // The static pointer outlasts a test's engine, so it is cleared before the test builds its own
    // objects.
    QuestTrigger::Instance = nullptr;
    clock.dayDuration = 24.0f;
    clock.startHour = 6;
    timeline.clock = &clock;
    timeline.vitals = &vitals;
    timeline.events = &events;
  }
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine.RunFrame(dt);
  }

  // Declared before the engine, so it is made first and destroyed last, after the objects the
  // engine holds. The references below are set up in the order they are written, so systems has to
  // come before the components added to it.
  CaptureLogSink log;
  Engine engine;
  Object& systems = engine.CreateObject("GameSystems");
  GameTimeController& clock = systems.AddComponent<GameTimeController>();
  DayEvents& events = systems.AddComponent<DayEvents>();
  DayTimeline& timeline = systems.AddComponent<DayTimeline>();
  PlayerVitals& vitals = engine.CreateObject("Player").AddComponent<PlayerVitals>();
};

// Samples fall on the quarter hours, not on the frames: three frames to 06:18 give 06:00 and 06:15
// only. A frame that passes several quarters must fill in all of them.
TEST_F(DayFixture, SamplesEveryStepAndBridgesAClockThatJumpsAhead) {
  Frames(3, 0.1f);  // to 06:18
  ASSERT_EQ(timeline.samples().size(), 2u);
  EXPECT_FLOAT_EQ(timeline.samples()[0].hour, 6.0f);
  EXPECT_FLOAT_EQ(timeline.samples()[1].hour, 6.25f);
  EXPECT_FLOAT_EQ(timeline.samples()[1].bloodSugar, 100.0f);

  // An activity moves the clock an hour ahead while the blood sugar rises by 40.
  vitals.ModifyBloodSugar(40.0f);
  // currentTime01 is a fraction of the day, so a twenty-fourth is one hour.
  clock.currentTime01 += 1.0f / 24.0f;
  Frames(1, 0.1f);  // from 06:18 to 07:24
  // The readings lie on a straight line from 100 at 6.3 to 140 at 7.4. At 6.5 that is 100 + 40 *
  // 0.2 / 1.1 = 107.27, and at 7.25 it is 100 + 40 * 0.95 / 1.1 = 134.55.
  const float expected[][2] = {
      {6.5f, 107.27f}, {6.75f, 116.36f}, {7.0f, 125.45f}, {7.25f, 134.55f}};
  ASSERT_EQ(timeline.samples().size(), 6u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(timeline.samples()[2 + i].hour, expected[i][0]) << i;
    EXPECT_NEAR(timeline.samples()[2 + i].bloodSugar, expected[i][1], 0.01f) << i;
  }
}

// The rise to 150 is gone before another frame runs, so it can only be caught as the change
// happens. The later rise reaches 130 and must not replace it.
TEST_F(DayFixture, ThePeakIsTheHighestChangeEvenOneUndoneBeforeTheNextSample) {
  Frames(5, 0.1f);  // to 06:30
  vitals.ModifyBloodSugar(50.0f);
  vitals.ModifyBloodSugar(-50.0f);
  Frames(5, 0.1f);
  vitals.ModifyBloodSugar(30.0f);
  Frames(5, 0.1f);
  EXPECT_FLOAT_EQ(timeline.peak().bloodSugar, 150.0f);
  EXPECT_NEAR(timeline.peak().hour, 6.5f, 0.001f);
  // Shows that the peak did not come from the samples, which hold no reading as high as 150.
  for (const DayTimeline::Sample& sample : timeline.samples()) EXPECT_LT(sample.bloodSugar, 150.0f);
}

TEST_F(DayFixture, MealsAndActivitiesAreMarkedAtTheirHourUntilTheDayEnds) {
  const FoodData bread = Food("Roti", 75.0f, 25.0f);
  StudentActivityData study;
  study.activityName = "Belajar";
  Frames(1, 0.5f);
  events.OnFoodEaten.Invoke(bread);
  Frames(2, 0.5f);
  events.OnActivityStarted.Invoke(study);
  vitals.ModifyBloodSugar(45.0f);
  ASSERT_EQ(timeline.meals().size(), 1u);
  EXPECT_NEAR(timeline.meals()[0].hour, 6.5f, 0.001f);
  // The meal points to the food that was eaten and holds no copy, so that food has to live as long
  // as the meals are read.
  EXPECT_EQ(timeline.meals()[0].food, &bread);
  ASSERT_EQ(timeline.activities().size(), 1u);
  EXPECT_NEAR(timeline.activities()[0].hour, 7.5f, 0.001f);
  EXPECT_EQ(timeline.activities()[0].name, "Belajar");
  // The peak is at 07:30, where the blood sugar was raised to 145; the bread at 06:30 is an hour
  // before it and so inside the window.
  EXPECT_EQ(timeline.PeakCause(), &bread);

  // 07:36 lies between two quarters, so the reading expected at 7.6 can only come from the end of
  // the day itself.
  Frames(1, 0.1f);  // to 07:36
  events.OnDayEnded.Invoke();
  const size_t samples = timeline.samples().size();
  EXPECT_NEAR(timeline.samples().back().hour, 7.6f, 0.001f);  // the day's last reading
  events.OnFoodEaten.Invoke(bread);
  events.OnActivityStarted.Invoke(study);
  vitals.ModifyBloodSugar(50.0f);
  // Nothing in this fixture stops the clock at the day's end, so five more hours pass here. The
  // timeline has to stop recording by itself.
  Frames(10, 0.5f);
  EXPECT_EQ(timeline.samples().size(), samples);
  EXPECT_EQ(timeline.meals().size(), 1u);
  EXPECT_EQ(timeline.activities().size(), 1u);
  EXPECT_FLOAT_EQ(timeline.peak().bloodSugar, 145.0f);
}

// The evaluation panel, wired to the day's systems.
class EndOfDayScreenTest : public DayFixture {
 protected:
  // The wiring waits for the constructor's body because intake is declared after the screen; by
  // then all the members exist.
  EndOfDayScreenTest() {
    intake.events = &events;
    screen.intake = &intake;
    screen.mission = &systems.AddComponent<MissionManager>();
    screen.summaryText = &panel.CreateChild("Summary").AddComponent<Text>();
    screen.verdictText = &panel.CreateChild("Verdict").AddComponent<Text>();
    screen.timeline = &timeline;
    screen.chart = &panel.CreateChild("Chart").AddComponent<LineChart>();
    screen.spikeText = &panel.CreateChild("Spike").AddComponent<Text>();
    screen.adviceText = &panel.CreateChild("Advice").AddComponent<Text>();
  }
  Object& panel = engine.CreateObject("EndOfDay");
  EndOfDayScreen& screen = panel.AddComponent<EndOfDayScreen>();
  DayIntake& intake = systems.AddComponent<DayIntake>();
};

// An activity between two meals shows that the marks are merged by hour and not listed kind by
// kind. The rice is blamed with a load of 74 * 60 / 100 = 44.4, eaten 1.75 hours before the peak,
// against 14.95 for the tea drunk at the peak. The twelve points are the quarters from 06:00 to
// 08:45.
TEST_F(EndOfDayScreenTest, TheScreenMarksMealsAndActivitiesInTheOrderTheyHappened) {
  const FoodData rice = Food("Nasi", 74.0f, 60.0f);
  const FoodData tea = Food("Teh", 65.0f, 23.0f);
  StudentActivityData study;
  study.activityName = "Belajar";
  Frames(1, 0.5f);
  events.OnFoodEaten.Invoke(rice);
  Frames(1, 1.0f);
  events.OnActivityStarted.Invoke(study);
  Frames(1, 0.75f);
  events.OnFoodEaten.Invoke(tea);
  vitals.ModifyBloodSugar(42.4f);
  Frames(1, 0.5f);
  events.OnDayEnded.Invoke();
  // Shown after the end event, since that is when the timeline takes its last reading.
  screen.Show();
  // The chart reaches the rise at the day's last reading; the spike is dated when it happened.
  EXPECT_EQ(
      screen.chart->Summary(),
      "points 12, peak 142.4 at 8.75, y in mg/dL, band Normal 50 to 140, line Batas lonjakan at "
      "140, marks: meal 06:30 Nasi | activity 07:30 Belajar | meal 08:15 Teh");
  EXPECT_FLOAT_EQ(screen.chart->xMin(), 6.0f);
  EXPECT_NEAR(screen.chart->xMax(), 8.75f, 0.001f);
  EXPECT_EQ(screen.spikeText->text(),
            "Lonjakan tertinggi: 142 mg/dL pukul 08:15, setelah makan nasi.");
  // The account is the day's own: both helpings, and the activity's burn beside them.
  EXPECT_EQ(intake.helpings(), 2);
  EXPECT_EQ(intake.activities(), 1);
}

// A day ended early still gets a chart an hour wide, so its few readings do not fill it.
class ChartWidth : public EndOfDayScreenTest,
                   public ::testing::WithParamInterface<std::pair<float, float>> {};

// The right end is the later of the day's end and one hour after the start: 0.25 hours played ends
// at 06:15 but the chart runs to 7.0, while 1.5 hours carries it to 7.5.
TEST_P(ChartWidth, SpansTheDayAndAtLeastAnHour) {
  const auto [hours, xMax] = GetParam();
  Frames(1, hours);
  events.OnDayEnded.Invoke();
  screen.Show();
  EXPECT_FLOAT_EQ(screen.chart->xMin(), 6.0f);
  EXPECT_NEAR(screen.chart->xMax(), xMax, 0.001f);
  // The height is the whole range the blood sugar can take, not the range of the day's readings.
  EXPECT_FLOAT_EQ(screen.chart->yMin(), PlayerVitals::kMinBloodSugar);
  EXPECT_FLOAT_EQ(screen.chart->yMax(), PlayerVitals::kMaxBloodSugar);
}

// Hours played, and the chart's right end.
INSTANTIATE_TEST_SUITE_P(EndOfDayScreen, ChartWidth,
                         ::testing::Values(std::pair{0.25f, 7.0f}, std::pair{0.5f, 7.0f},
                                           std::pair{1.0f, 7.0f}, std::pair{1.5f, 7.5f}));

// The log line of the day's finish reaching the quests. Its count tells both how often that
// happened and, from inside the subscriber below, whether it came before the end event was heard.
constexpr const char* kFinishDayLine = "QuestManager: FinishDayWithStamina +1";

class DayEndTest : public DayFixture {
 protected:
  // Like the trigger's pointer in the base fixture, the manager's is cleared before this test adds
  // its own.
  DayEndTest() {
    QuestManager::Instance = nullptr;
    systems.AddComponent<QuestManager>().vitals = &vitals;
    dayEnd.clock = &clock;
    dayEnd.events = &events;
    dayEnd.endHour = 21;
    systems.AddComponent<QuestTrigger>();
    events.OnDayEnded.Subscribe(
        [this] { order.push_back(log.Count(kFinishDayLine) == 0 ? "ended" : "ended late"); });
  }
  DayEnd& dayEnd = systems.AddComponent<DayEnd>();
  std::vector<std::string> order;
};

// The end is 15 hours after six. 14.9 hours stop short of it; two more steps of 0.1 are used
// because a float sum need not land exactly on 15.
TEST_F(DayEndTest, EndsAtItsHourOnceAndStopsTheClock) {
  Frames(1, 14.9f);
  EXPECT_FALSE(dayEnd.ended());
  Frames(2, 0.1f);
  EXPECT_TRUE(dayEnd.ended());
  EXPECT_FALSE(clock.enabled());
  const float stoppedAt = clock.currentTime01;
  Frames(30, 1.0f);
  dayEnd.EndDay();
  EXPECT_EQ(clock.currentTime01, stoppedAt);
  EXPECT_EQ(order, std::vector<std::string>{"ended"});
  EXPECT_EQ(log.Count(kFinishDayLine), 1);
}

// The day ends at 08:00. The long frame would otherwise take the clock past 21:00 to four in the
// morning, and neither it nor the second call may end the day again.
TEST_F(DayEndTest, HomeEndsItEarlierAndTheHourThenChangesNothing) {
  Frames(1, 2.0f);
  dayEnd.EndDay();
  dayEnd.EndDay();
  Frames(1, 20.0f);
  EXPECT_EQ(order, std::vector<std::string>{"ended"});
  EXPECT_EQ(log.Count(kFinishDayLine), 1);
}

TEST_F(DayEndTest, AnEndHourAtOrBeforeTheStartIsTheNextMorningOrAWholeDay) {
  // The end hour is brought into one day, then counted forward from six: 2 is 20 hours ahead, and
  // -3 is 21:00, so 15. The 0.0f beside 30 is not used.
  const std::pair<int, float> cases[] = {{21, 15.0f}, {7, 1.0f},  {6, 24.0f}, {2, 20.0f},
                                         {0, 18.0f},  {30, 0.0f}, {-3, 15.0f}};
  for (const auto& [hour, hours] : cases) {
    dayEnd.endHour = hour;
    // 30 is six in the morning once more: a whole day.
    EXPECT_EQ(dayEnd.HoursUntilEnd(), hour == 30 ? 24.0f : hours) << hour;
  }
}

// The end hour equals the start hour, so comparing the hour of day alone would end the day at
// once. The hours passed have to be counted: 23.9 are too few, 24.1 are enough.
TEST_F(DayEndTest, AClockRunningIntoTheNextDayEndsIt) {
  dayEnd.endHour = 6;
  Frames(1, 23.9f);
  EXPECT_FALSE(dayEnd.ended());
  Frames(1, 0.2f);
  EXPECT_TRUE(dayEnd.ended());
  EXPECT_EQ(clock.currentDay, 2);
  EXPECT_EQ(order, std::vector<std::string>{"ended"});
}

// Disabling stops the watch on the hour but not EndDay. The two long frames pass 21:00 and then
// six in the morning, with no end until it is asked for.
TEST_F(DayEndTest, DisabledItEndsTheDayOnlyWhenAsked) {
  Frames(1, 0.1f);
  dayEnd.SetEnabled(false);
  Frames(1, 20.0f);
  Frames(1, 4.0f);  // into the second day
  EXPECT_EQ(clock.currentDay, 2);
  EXPECT_FALSE(dayEnd.ended());
  dayEnd.EndDay();
  EXPECT_TRUE(dayEnd.ended());
  EXPECT_EQ(order, std::vector<std::string>{"ended"});
}

}  // namespace
}  // namespace larivex
