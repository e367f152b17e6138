// How meals move blood sugar on the day's clock: the height and time of each curve, what
// moving does to it, clock jumps, the bounds, and the spikes the quests hear of. The expected
// curves come from an independent step-by-step integration of the same three-stage model.
#include "systems/body/MealResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Player/PlayerActivityTracker.h"
#include "Scripts/Quest/QuestManager.h"
#include "Scripts/Quest/QuestTrigger.h"
#include "platform/assets/ContentLibrary.h"
#include "platform/character/Animator.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "scenes/GameScenes.h"
#include "systems/body/MealResponseData.h"

namespace larivex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // real seconds
// A 600-second day of 1440 game minutes: one frame is 0.04 game minutes.
constexpr double kMinutesPerFrame = 1440.0 / 600.0 * kFrame;

FoodData Food(const char* name, float carbohydrates, float protein, float fat, float gi) {
  FoodData food;
  food.foodId = name;
  food.foodName = name;
  food.carbohydrates = carbohydrates;
  food.protein = protein;
  food.fat = fat;
  food.glycemicImpact = gi;
  return food;
}

// One serving each (TKPI), as the content has them; the jumbo tea is five glasses' sugar,
// 490 kcal like the rice, tempe and sayur asem together.
const FoodData kJumboTea = Food("es_teh_jumbo", 117.5f, 0.0f, 0.0f, 65.0f);
const FoodData kSweetTea = Food("teh_manis", 23.5f, 0.0f, 0.0f, 65.0f);
const FoodData kGlucose = Food("glukosa_75g", 75.0f, 0.0f, 0.0f, 100.0f);
const FoodData kRice = Food("nasi_putih", 59.7f, 4.5f, 0.4f, 74.0f);
const FoodData kTempe = Food("tempe_goreng", 5.2f, 12.2f, 13.3f, 15.0f);
const FoodData kSayurAsem = Food("sayur_asem", 7.5f, 1.0f, 0.9f, 30.0f);
const FoodData kBread50 = Food("roti_50g_karbohidrat", 50.0f, 8.0f, 1.2f, 75.0f);

// One day's scene: the clock, the quests and the day's events on "GameSystems", a standing
// student with the vitals, and the meal response wired to them. The newest day holds the
// quest singletons.
class Day {
 public:
  explicit Day(float startingBloodSugar = 100.0f) {
    QuestManager::Instance = nullptr;
    QuestTrigger::Instance = nullptr;
    {
      Engine::Batch batch(engine);
      Object& systems = engine.CreateObject("GameSystems");
      clock = &systems.AddComponent<GameTimeController>();
      quests = &systems.AddComponent<QuestManager>();
      systems.AddComponent<QuestTrigger>();
      events = &systems.AddComponent<DayEvents>();
      Object& player = engine.CreateObject("Player");
      player.AddComponent<CharacterBody>();
      input = &player.AddComponent<CharacterInput>();
      input->followInputState = false;
      player.AddComponent<Animator>();
      controller = &player.AddComponent<ThirdPersonController>();
      vitals = &player.AddComponent<PlayerVitals>();
      vitals->bloodSugar = startingBloodSugar;
      response = &systems.AddComponent<MealResponse>();
      response->vitals = vitals;
      response->clock = clock;
      response->controller = controller;
      response->events = events;
      quests->vitals = vitals;
      avoidSpike.questTitle = "Hindari Lonjakan Gula";
      avoidSpike.goalType = QuestGoalType::AvoidSugarSpike;
      avoidSpike.targetValue = 1.0f;
      avoidSpike.rewardConsistency = 10;
      quests->AddQuest(&avoidSpike);
    }
    engine.RunFrame(kFrame);  // everything started, the student standing on the ground
    startMinute = Minute();
  }

  double Minute() const { return (clock->currentDay - 1 + clock->currentTime01) * 1440.0; }
  double Since() const { return Minute() - startMinute; }
  void Eat(const FoodData& food) { events->OnFoodEaten.Invoke(food); }
  void RunMinutes(double minutes) {
    const int frames = static_cast<int>(std::lround(minutes / kMinutesPerFrame));
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  // The clock moved on at once, as an activity moves it, then one frame.
  void JumpMinutes(double minutes) {
    clock->currentTime01 += static_cast<float>(minutes / 1440.0);
    engine.RunFrame(kFrame);
  }
  // The highest blood sugar over the next minutes, and when (game minutes since the start).
  void WatchPeak(double minutes, float& peak, double& at) {
    peak = vitals->bloodSugar;
    at = Since();
    const int frames = static_cast<int>(std::lround(minutes / kMinutesPerFrame));
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(kFrame);
      if (vitals->bloodSugar > peak) {
        peak = vitals->bloodSugar;
        at = Since();
      }
    }
  }
  StudentActivityData Activity(float calorieBurn, float timeCost) {
    StudentActivityData activity;
    activity.activityName = "Aktivitas";
    activity.calorieBurn = calorieBurn;
    activity.timeCost = timeCost;
    return activity;
  }
  float SpikeQuestProgress() const { return quests->activeQuests[0]->currentProgress; }

  CaptureLogSink log;
  Engine engine;
  QuestData avoidSpike;
  GameTimeController* clock = nullptr;
  QuestManager* quests = nullptr;
  DayEvents* events = nullptr;
  CharacterInput* input = nullptr;
  ThirdPersonController* controller = nullptr;
  PlayerVitals* vitals = nullptr;
  MealResponse* response = nullptr;
  double startMinute = 0.0;
};

TEST(MealResponseTest, EachMealRisesAndFallsByItsLoadAndItsFatAndProtein) {
  struct Case {
    const char* what;
    std::vector<const FoodData*> meal;  // eaten in one frame
    float peakRise;                     // mg/dL above the fasting 100
    double peakMinute;                  // game minutes after eating
    float riseAfterTwoHours;
  } const cases[] = {
      // A glucose drink peaks within 30-45 minutes and is back below 140 two hours on.
      {"75 g of glucose", {&kGlucose}, 54.846f, 32.4, 6.037f},
      {"a jumbo sweet tea", {&kJumboTea}, 55.852f, 32.4, 6.147f},
      {"white rice alone", {&kRice}, 27.271f, 40.7, 5.538f},
      // The same 490 kcal as the tea: the tempe's fat and protein slow the whole meal into
      // the 60-90 minutes of a mixed meal, and its peak is a third of the tea's.
      {"rice, tempe and sayur asem", {&kRice, &kTempe, &kSayurAsem}, 17.388f, 70.5, 12.419f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Day fresh;
    int notifications = 0;
    fresh.vitals->OnVitalsChanged.Subscribe([&notifications] { ++notifications; });
    for (const FoodData* food : test.meal) fresh.Eat(*food);
    const double eaten = fresh.Since();
    float peak = 0.0f;
    double at = 0.0;
    fresh.WatchPeak(120.0, peak, at);
    EXPECT_NEAR(peak - 100.0f, test.peakRise, 0.01f);
    EXPECT_NEAR(at - eaten, test.peakMinute, 0.3);
    EXPECT_NEAR(fresh.vitals->bloodSugar - 100.0f, test.riseAfterTwoHours, 0.01f);
    EXPECT_NEAR(fresh.response->mealRise(), test.riseAfterTwoHours, 0.01f);
    // Through the vitals' own rule: one change a frame.
    EXPECT_EQ(notifications, 3000);
    EXPECT_EQ(fresh.response->peakBloodSugar(), peak);
  }
}

// Fibre slows a meal as fat and protein do, by its grams per gram of carbohydrate: 6 g of
// fibre at a slowing of 2 is 12 ÷ fatProteinSlowing more grams of fat. A drink leaves the
// stomach ahead of its meal, at the unslowed rate, as if drunk alone.
TEST(MealResponseTest, FibreSlowsAMealAndADrinkPassesAheadOfIt) {
  const auto peakOf = [](const std::vector<FoodData>& meal, float& peak, double& at) {
    Day day;
    day.response->fibreSlowing = 2.0f;
    for (const FoodData& food : meal) day.Eat(food);
    day.WatchPeak(300.0, peak, at);
  };
  FoodData fibrous = kRice;
  fibrous.fibre = 6.0f;
  FoodData fattier = kRice;
  fattier.fat += 12.0f / MealResponseSettings{}.fatProteinSlowing;
  FoodData drunk = kSweetTea;
  drunk.drink = true;
  FoodData tempeOnly = kTempe;  // slows the meal, adds no curve of its own
  tempeOnly.carbohydrates = 0.0f;
  float rice = 0, withFibre = 0, withFat = 0, tea = 0, teaEaten = 0, teaDrunk = 0;
  double riceAt = 0, fibreAt = 0, fatAt = 0, teaAt = 0, teaEatenAt = 0, teaDrunkAt = 0;
  peakOf({kRice}, rice, riceAt);
  peakOf({fibrous}, withFibre, fibreAt);
  peakOf({fattier}, withFat, fatAt);
  peakOf({kSweetTea}, tea, teaAt);
  peakOf({kSweetTea, tempeOnly}, teaEaten, teaEatenAt);
  peakOf({drunk, tempeOnly}, teaDrunk, teaDrunkAt);
  EXPECT_LT(withFibre, rice);
  EXPECT_GT(fibreAt, riceAt + 1.0);
  EXPECT_NEAR(withFibre, withFat, 1e-3f);
  EXPECT_NEAR(fibreAt, fatAt, 0.05);
  EXPECT_LT(teaEaten, tea);
  EXPECT_GT(teaEatenAt, teaAt + 10.0);
  EXPECT_NEAR(teaDrunk, tea, 1e-3f);
  EXPECT_NEAR(teaDrunkAt, teaAt, 0.05);
}

TEST(MealResponseTest, OnlyHelpingsWithinTheMealWindowShareTheirMealsPace) {
  struct Case {
    const char* what;
    double tempeAfter;  // game minutes after the rice
    bool slowed;
  } const cases[] = {
      {"tempe 20 minutes later joins the rice's meal", 20.0, true},
      {"tempe 40 minutes later is a meal of its own", 40.0, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Day day;
    day.Eat(kRice);
    float peak = 0.0f;
    double at = 0.0;
    day.WatchPeak(test.tempeAfter, peak, at);
    day.Eat(kTempe);
    float later = 0.0f;
    day.WatchPeak(120.0, later, at);
    peak = std::max(peak, later);
    // The rice alone peaks 27.27 above fasting; the tempe's own load adds well under 1.
    if (test.slowed) {
      EXPECT_LT(peak - 100.0f, 24.0f);
    } else {
      EXPECT_NEAR(peak - 100.0f, 27.271f, 0.01f);
    }
  }
}

// With absorption and clearance equal the curve has a closed form, D·a²·t²·e^(-a·t)/2, which
// peaks at 2/a hours at 2·D·e^(-2).
TEST(MealResponseTest, WhenAbsorptionEqualsClearanceTheCurveIsTheClosedForm) {
  Day day;
  day.response->sugarAbsorptionPerHour = 2.0f;
  day.response->clearancePerHour = 2.0f;
  day.Eat(kJumboTea);
  const double dose = 1.61 * 117.5 * 0.65;
  float peak = 0.0f;
  double at = 0.0;
  day.WatchPeak(90.0, peak, at);
  EXPECT_NEAR(peak - 100.0f, 2.0 * dose * std::exp(-2.0), 0.01);
  EXPECT_NEAR(at, 60.0, 0.3);
}

TEST(MealResponseTest, TheCurveFollowsTheClockNotTheFrameTime) {
  Day day;
  day.Eat(kJumboTea);
  day.clock->SetEnabled(false);
  for (int i = 0; i < 600; ++i) day.engine.RunFrame(kFrame);
  EXPECT_EQ(day.vitals->bloodSugar, 100.0f);
  day.clock->SetEnabled(true);
  day.RunMinutes(60.0);
  EXPECT_NEAR(day.vitals->bloodSugar - 100.0f, 37.02f, 0.01f);
}

TEST(MealResponseTest, AClockJumpEqualsTheSameTimeInFrames) {
  struct Case {
    const char* what;
    double before;  // minutes of frames before the jump
    double jump;
    bool moving;  // an activity covers the jump
  } const cases[] = {
      {"over the rise and the peak", 0.0, 60.0, false},
      {"over the fall", 45.0, 90.0, false},
      {"through an activity", 20.0, 30.0, true},
      {"past the end of the curve", 10.0, 600.0, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Day frames;
    Day jumped;
    for (Day* run : {&frames, &jumped}) {
      run->Eat(kRice);
      run->Eat(kSweetTea);
      run->RunMinutes(test.before);
      if (test.moving) run->events->OnActivityStarted.Invoke(run->Activity(145.0f, test.jump));
    }
    frames.RunMinutes(test.jump);
    // The clock set straight to where the frames took it, then one frame with it held.
    jumped.clock->SetEnabled(false);
    jumped.clock->currentDay = frames.clock->currentDay;
    jumped.clock->currentTime01 = frames.clock->currentTime01;
    jumped.engine.RunFrame(kFrame);
    EXPECT_NEAR(jumped.vitals->bloodSugar, frames.vitals->bloodSugar, 2e-4f);
    EXPECT_NEAR(jumped.response->mealRise(), frames.response->mealRise(), 2e-4f);
  }
}

TEST(MealResponseTest, ThousandsOfFramesAddUpToTheCurveWithoutRoundingDrift) {
  Day day;
  day.Eat(kJumboTea);
  day.RunMinutes(180.0);  // 4500 frames
  EXPECT_NEAR(day.vitals->bloodSugar - 100.0f, 0.846f, 0.002f);
  day.RunMinutes(300.0);  // the curve is over
  EXPECT_NEAR(day.vitals->bloodSugar, 100.0f, 2e-5f);
}

TEST(MealResponseTest, MovingAfterAMealBluntsTheRestOfItsRise) {
  enum class How {
    Walk,
    Sprint,
    Activity,             // announced; it moves the clock on by its minutes
    WalkThroughActivity,  // announced, the clock running, the student walking meanwhile
  };
  struct Case {
    const char* what;
    std::vector<const FoodData*> meal;
    double movingFrom;  // game minutes after eating
    double movingFor;
    How how;
    float calorieBurn;  // of the activity, over movingFor minutes
    double measuredAt;  // game minutes after eating
    float lower;        // mg/dL below standing still
  } const cases[] = {
      // Light cycling (4 MET, 33.3 kcal in 10 min) from 45 minutes after 50 g of
      // carbohydrate: about 8 lower at 60 minutes; from 15 minutes, hardly anything.
      {"cycling from 45 min", {&kBread50}, 45.0, 10.0, How::Activity, 33.3f, 60.0, 8.07f},
      {"cycling from 15 min", {&kBread50}, 15.0, 10.0, How::Activity, 33.3f, 60.0, 1.667f},
      {"walking right after a sweet tea", {&kSweetTea}, 0.0, 10.0, How::Walk, 0.0f, 10.0, 1.084f},
      {"sprinting right after a sweet tea",
       {&kSweetTea},
       0.0,
       10.0,
       How::Sprint,
       0.0f,
       10.0,
       1.808f},
      // The harder of the two counts: walking through a sitting activity blunts as walking.
      {"walking through a sitting activity",
       {&kSweetTea},
       0.0,
       10.0,
       How::WalkThroughActivity,
       8.3f,
       10.0,
       1.084f},
      {"a PE lesson half an hour after rice, tempe and sayur asem",
       {&kRice, &kTempe, &kSayurAsem},
       30.0,
       30.0,
       How::Activity,
       145.0f,
       90.0,
       4.728f},
      {"an activity at rest's own rate blunts nothing",
       {&kSweetTea},
       0.0,
       30.0,
       How::Activity,
       24.9f,
       30.0,
       0.0f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Day standing;
    Day moving;
    for (Day* run : {&standing, &moving}) {
      for (const FoodData* food : test.meal) run->Eat(*food);
      run->RunMinutes(test.movingFrom);
    }
    if (test.how == How::Activity || test.how == How::WalkThroughActivity)
      moving.events->OnActivityStarted.Invoke(moving.Activity(test.calorieBurn, test.movingFor));
    if (test.how == How::Activity) {
      moving.JumpMinutes(test.movingFor - kMinutesPerFrame);
    } else {
      moving.input->moveY = 1.0f;
      moving.input->sprint = test.how == How::Sprint;
      moving.RunMinutes(test.movingFor);
      moving.input->moveY = 0.0f;
    }
    standing.RunMinutes(test.movingFor);
    moving.RunMinutes(test.measuredAt - test.movingFrom - test.movingFor);
    standing.RunMinutes(test.measuredAt - test.movingFrom - test.movingFor);
    EXPECT_NEAR(standing.vitals->bloodSugar - moving.vitals->bloodSugar, test.lower, 0.02f);
  }
}

// With the movement effects on, walking itself raises blood sugar; ten minutes of it right
// after a sweet drink still end lower than standing still.
TEST(MealResponseTest, WalkingAfterASweetDrinkEndsLowerThanStandingDespiteWalkingsOwnRise) {
  Day standing;
  Day walking;
  for (Day* run : {&standing, &walking}) {
    PlayerActivityTracker& tracker =
        run->controller->object().AddComponent<PlayerActivityTracker>();
    tracker.controller = run->controller;
    tracker.vitals = run->vitals;
    run->Eat(kSweetTea);
  }
  walking.input->moveY = 1.0f;
  walking.RunMinutes(10.0);
  standing.RunMinutes(10.0);
  // Walking's own 0.2 a second for 250 frames is +0.83, less 0.07 drifting back to fasting;
  // the blunting takes 1.08 off the tea's curve.
  EXPECT_NEAR(standing.vitals->bloodSugar - walking.vitals->bloodSugar, 0.316f, 0.02f);
}

TEST(MealResponseTest, OtherRisesDriftBackToTheFastingLevelAndLeaveTheMealsCurveAlone) {
  Day day;
  day.vitals->ModifyBloodSugar(20.0f);  // a wrong quiz answer, say
  day.Eat(kJumboTea);
  day.RunMinutes(60.0);
  // 20 × e^(-1 per hour × 1 hour) left of the penalty, the tea's curve in full.
  EXPECT_NEAR(day.vitals->bloodSugar, 100.0f + 20.0f * std::exp(-1.0f) + 37.02f, 0.01f);
  EXPECT_NEAR(day.response->mealRise(), 37.02f, 0.01f);
}

TEST(MealResponseTest, WalkingAllDayLevelsOffInsteadOfReachingTheTop) {
  Day day;
  PlayerActivityTracker& tracker = day.controller->object().AddComponent<PlayerActivityTracker>();
  tracker.controller = day.controller;
  tracker.vitals = day.vitals;
  day.input->moveY = 1.0f;
  // A whole day of walking would add 120 to blood sugar; the drift back holds it near
  // 100 + 5 per game hour ÷ 1 per hour.
  for (int i = 0; i < 6000; ++i) day.engine.RunFrame(0.1f);
  EXPECT_NEAR(day.vitals->bloodSugar, 105.0f, 0.05f);
}

TEST(MealResponseTest, TheBoundsHoldAndTheCurveDoesNotFightThem) {
  Day day;
  day.response->fastingReturnPerHour = 0.0f;
  // Near the top: the tea would add 56, the bound holds it at 200, and the level comes down
  // only once the curve itself falls below the bound: two hours on, 190 + the curve's 6.1.
  day.vitals->ModifyBloodSugar(90.0f);
  day.Eat(kJumboTea);
  day.RunMinutes(32.4);
  EXPECT_EQ(day.vitals->bloodSugar, 200.0f);
  day.RunMinutes(120.0 - 32.4);
  EXPECT_NEAR(day.vitals->bloodSugar, 190.0f + 6.147f, 0.01f);
  day.RunMinutes(360.0);
  EXPECT_NEAR(day.vitals->bloodSugar, 190.0f, 1e-3f);

  // At the bottom: a fall the bound holds back is not owed to the next rise.
  day.vitals->ModifyBloodSugar(-130.0f);  // 60
  day.Eat(kJumboTea);
  day.RunMinutes(32.4);
  day.vitals->ModifyBloodSugar(-100.0f);
  EXPECT_EQ(day.vitals->bloodSugar, 50.0f);
  day.RunMinutes(360.0);
  EXPECT_EQ(day.vitals->bloodSugar, 50.0f);
  day.vitals->ModifyBloodSugar(20.0f);
  day.RunMinutes(30.0);
  EXPECT_NEAR(day.vitals->bloodSugar, 70.0f, 1e-3f);
}

TEST(MealResponseTest, AFoodWithBrokenFiguresRaisesNothing) {
  for (const FoodData& broken : {Food("minus", -50.0f, 0.0f, 0.0f, -80.0f),
                                 Food("minus_carbohydrates", -50.0f, 0.0f, 0.0f, 80.0f)}) {
    Day day;
    const float before = day.vitals->bloodSugar;
    day.Eat(broken);
    day.RunMinutes(60.0);
    EXPECT_EQ(day.vitals->bloodSugar, before) << broken.foodName;
    EXPECT_EQ(day.log.Count("MealResponse: " + broken.foodName + " eaten, glycemic load 0"), 1)
        << broken.foodName;
  }
}

TEST(MealResponseTest, ASpikeCountsOnceAndAgainOnlyAfterFallingBelowTheMargin) {
  Day day;
  day.response->fastingReturnPerHour = 0.0f;
  struct Step {
    float change;
    int spikes;  // after the change and a frame
  } const steps[] = {
      {40.0f, 0},   // 140: at the line is not above it
      {0.5f, 1},    // 140.5: a spike
      {20.0f, 1},   // still the same spike
      {-30.5f, 1},  // 130: not below 130, so not armed again
      {15.0f, 1},   // 145: no new spike
      {-15.5f, 1},  // 129.5: armed again
      {11.0f, 2},   // 140.5: the second spike
  };
  for (const Step& step : steps) {
    day.vitals->ModifyBloodSugar(step.change);
    day.engine.RunFrame(kFrame);
    SCOPED_TRACE(day.vitals->bloodSugar);
    EXPECT_EQ(day.response->spikeCount(), step.spikes);
    EXPECT_EQ(day.SpikeQuestProgress(), -999.0f * step.spikes);
  }
  EXPECT_EQ(day.response->peakBloodSugar(), 160.5f);
}

// Waking above the line is not a rise above it: the first spike is the next rise after falling
// below the margin.
TEST(MealResponseTest, OnlyARiseAcrossTheLineIsASpikeNotWhereTheDayStarts) {
  Day day(160.0f);
  day.response->fastingReturnPerHour = 0.0f;
  struct Step {
    float change;
    int spikes;  // after the change and a frame
  } const steps[] = {
      {0.0f, 0},    // 160: as it started
      {10.0f, 0},   // 170: still no rise across the line
      {-40.5f, 0},  // 129.5: armed
      {11.0f, 1},   // 140.5: the day's first spike
  };
  for (const Step& step : steps) {
    day.vitals->ModifyBloodSugar(step.change);
    day.engine.RunFrame(kFrame);
    SCOPED_TRACE(day.vitals->bloodSugar);
    EXPECT_EQ(day.response->spikeCount(), step.spikes);
    EXPECT_EQ(day.SpikeQuestProgress(), -999.0f * step.spikes);
  }
  {
    Day calm(160.0f);
    calm.RunMinutes(60.0);
    calm.events->OnDayEnded.Invoke();
    EXPECT_EQ(calm.response->spikeCount(), 0);
    EXPECT_EQ(calm.SpikeQuestProgress(), 1.0f);
  }
  // Starting under the line but within the margin, the first rise across it counts at once.
  Day near(135.0f);
  near.response->fastingReturnPerHour = 0.0f;
  near.vitals->ModifyBloodSugar(5.5f);
  near.engine.RunFrame(kFrame);
  EXPECT_EQ(near.response->spikeCount(), 1);
}

TEST(MealResponseTest, ADayWithoutASpikeCountsForTheSpikeQuest) {
  struct Case {
    const char* what;
    const FoodData* meal;
    float progress;
    bool completed;
  } const cases[] = {
      {"rice with tempe: no spike", &kTempe, 1.0f, true},
      {"a jumbo sweet tea: a spike", &kJumboTea, -999.0f, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Day day;
    day.Eat(kRice);
    day.Eat(*test.meal);
    day.RunMinutes(240.0);
    day.events->OnDayEnded.Invoke();
    EXPECT_EQ(day.SpikeQuestProgress(), test.progress);
    EXPECT_EQ(day.quests->activeQuests[0]->completed, test.completed);
    EXPECT_EQ(day.vitals->consistency, test.completed ? 60.0f : 50.0f);
  }
}

TEST(MealResponseTest, TheFoodThatAddedMostAtThePeakIsNamed) {
  struct Case {
    const char* what;
    const FoodData* drink;  // eaten with rice
    const FoodData* named;
    float peakAbove;
  } const cases[] = {
      {"rice with a glass of sweet tea: the rice", &kSweetTea, &kRice, 135.0f},
      {"rice with a jumbo sweet tea: the tea", &kJumboTea, &kJumboTea, 175.0f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Day day;
    EXPECT_EQ(day.response->peakFood(), nullptr);
    day.Eat(*test.drink);
    day.Eat(kRice);
    day.RunMinutes(120.0);
    EXPECT_EQ(day.response->peakFood(), test.named);
    EXPECT_GT(day.response->peakBloodSugar(), test.peakAbove);
  }
}

TEST(MealResponseDataTest, RefusesNumbersOutsideWhatTheModelCanPlay) {
  RegisterAllRecords();
  struct Case {
    const char* text;
    const char* error;  // ContentError::ToString of the only error
  } const cases[] = {
      {R"("fastingBloodSugar": 40)", "body/m.json:1: fastingBloodSugar: must be from 50 to 200"},
      {R"("clearancePerHour": 0)",
       "body/m.json:1: clearancePerHour: must be above 0 and at most 60"},
      {R"("sugarAbsorptionPerHour": -1)",
       "body/m.json:1: sugarAbsorptionPerHour: must be above 0 and at most 60"},
      {R"("movingUptakePerHour": 61)", "body/m.json:1: movingUptakePerHour: must be from 0 to 60"},
      {R"("glucosePerLoad": 11)", "body/m.json:1: glucosePerLoad: must be from 0 to 10"},
      {R"("spikeThreshold": 210)", "body/m.json:1: spikeThreshold: must be from 50 to 200"},
      {R"("spikeThreshold": 100, "spikeRearmMargin": 50)",
       "body/m.json:1: spikeRearmMargin: must be 0 or more and keep the threshold less the "
       "margin above 50"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    ContentLibrary library;
    EXPECT_FALSE(library.LoadText(
        "body/m.json", std::string(R"({"kind": "Larivex/Meal Response", )") + test.text + "}"));
    ASSERT_EQ(library.errors().size(), 1u);
    EXPECT_EQ(library.errors()[0].ToString(), test.error);
  }
}

// The shipped body, with the shipped foods: a healthy body's range, spikes where real ones
// happen, a walk that blunts a meal, and nothing a student can eat reaching 200.
class ShippedBody : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllRecords();
    ASSERT_TRUE(library.LoadFolder(std::string(LARIVEX_SOURCE_DIR) + "/content"));
    numbers = library.Get<MealResponseData>("body/meal_response.json");
    ASSERT_NE(numbers, nullptr);
  }
  const FoodData& Food(const std::string& id) {
    const FoodData* food = library.Get<FoodData>("foods/" + id + ".json");
    EXPECT_NE(food, nullptr) << id;
    return *food;
  }
  // A day on the shipped numbers, from the fasting level.
  std::unique_ptr<Day> NewDay() {
    auto day = std::make_unique<Day>();
    static_cast<MealResponseSettings&>(*day->response) = *numbers;
    day->vitals->bloodSugar = numbers->fastingBloodSugar;
    day->engine.RunFrame(kFrame);
    return day;
  }
  float PeakAfter(const std::vector<std::string>& meal, double minutes = 180.0) {
    auto day = NewDay();
    for (const std::string& id : meal) day->Eat(Food(id));
    float peak = 0.0f;
    double at = 0.0;
    day->WatchPeak(minutes, peak, at);
    return peak;
  }
  ContentLibrary library;
  const MealResponseData* numbers = nullptr;
};

TEST_F(ShippedBody, SweetDrinksSpikeAndABalancedMealDoesNot) {
  struct Case {
    const char* what;
    std::vector<std::string> meal;
    float above;
    float below;
  } const cases[] = {
      {"a can of soda on an empty stomach", {"minuman_soda"}, 140.0f, 160.0f},
      {"rice, tempe, sayur and fruit with water",
       {"nasi_putih", "tempe_goreng", "sayur_asem", "apel", "air_putih"},
       110.0f,
       140.0f},
      {"a high-glycemic-load lunch with soda",
       {"nasi_uduk", "kerupuk_udang", "ayam_goreng", "minuman_soda"},
       140.0f,
       175.0f},
      {"water alone", {"air_putih"}, 0.0f, 90.01f},
      {"everything sweet at once",
       {"minuman_soda", "minuman_soda", "minuman_soda", "teh_manis", "teh_manis", "es_sirup",
        "nasi_uduk", "nasi_putih", "nasi_putih", "roti_tawar"},
       150.0f,
       200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float peak = PeakAfter(c.meal);
    EXPECT_GT(peak, c.above);
    EXPECT_LT(peak, c.below);
  }
  // More sugar rises more, but not in proportion.
  const float one = PeakAfter({"minuman_soda"}) - numbers->fastingBloodSugar;
  const float two = PeakAfter({"minuman_soda", "minuman_soda"}) - numbers->fastingBloodSugar;
  EXPECT_GT(two, one);
  EXPECT_LT(two, 2.0f * one * 0.95f);
}

TEST_F(ShippedBody, TenMinutesOfWalkingAfterLunchLowersItsThreeHourArea) {
  double area[2] = {0.0, 0.0};
  for (const bool walk : {false, true}) {
    auto day = NewDay();
    for (const char* id : {"nasi_putih", "tempe_goreng", "sayur_asem", "apel", "air_putih"})
      day->Eat(Food(id));
    if (walk) day->events->OnActivityStarted.Invoke(day->Activity(33.3f, 10.0f));
    const int frames = static_cast<int>(std::lround(180.0 / kMinutesPerFrame));
    for (int i = 0; i < frames; ++i) {
      day->engine.RunFrame(kFrame);
      area[walk] += (day->vitals->bloodSugar - numbers->fastingBloodSugar) * kMinutesPerFrame;
    }
  }
  // Reynolds et al. 2016: about 0.88 after meals, 0.78 after the evening meal.
  EXPECT_GT(area[1] / area[0], 0.78);
  EXPECT_LT(area[1] / area[0], 0.95);
}

TEST_F(ShippedBody, WalkingOnAnEmptyStomachAndSkippingMealsStayInTheNormalRange) {
  auto day = NewDay();
  const float start = day->vitals->bloodSugar;
  EXPECT_EQ(start, 90.0f);
  day->input->moveY = 1.0f;
  day->RunMinutes(10.0);
  EXPECT_LE(day->vitals->bloodSugar, start);
  day->input->moveY = 0.0f;
  // Hours after the last meal the liver holds it at the low end of normal, never below.
  day->RunMinutes(60.0 * 10.0);
  EXPECT_NEAR(day->vitals->bloodSugar, numbers->hungryBloodSugar, 1.0f);
  EXPECT_GE(day->vitals->bloodSugar, numbers->hungryBloodSugar - 0.01f);
  EXPECT_GE(numbers->hungryBloodSugar, 70.0f);
}

}  // namespace
}  // namespace larivex
