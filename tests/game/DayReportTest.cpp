// The end of the day's words: the intake bands against the need, the mission's verdict, the
// spike's food or drink, the advice that fits first, and an account whose lines add up.
#include "systems/day/DayReport.h"

#include <gtest/gtest.h>

#include <string>

namespace larivex {
namespace {

// Builds a record with the few fields the report reads here, using the name as id too. The
// defaults make a solid food without added sugar, so a drink has to pass its sugar as well to
// reach the last flag.
FoodData Food(const char* name, float calories, float glycemicImpact, float sugar = 0.0f,
              bool drink = false) {
  FoodData food;
  food.foodId = name;
  food.foodName = name;
  food.calories = calories;
  food.glycemicImpact = glycemicImpact;
  food.sugar = sugar;
  food.drink = drink;
  return food;
}

// Swaps the verdict and advice wording for short templates, so a table row can name the one that
// was picked and the numbers put into it. The limits keep their defaults. In the intake texts {0}
// is the calories eaten, {1} the low end of the need and {2} the high end: 2600 eaten gives "over
// 2600 2400". In the choices and sugar texts the pair is the count and its limit, as in "sugar
// 85/50".
DayReport Terse() {
  DayReport report;
  report.successText = "ok {0}";
  report.tooLittleText = "little {0}";
  report.underText = "under {0} {1}";
  report.overText = "over {0} {2}";
  report.tooMuchText = "much {0} {2}";
  report.choicesText = "choices {0}/{1}";
  report.adviceTooLittleText = "eat more";
  report.adviceSugarText = "sugar {0}/{1}";
  report.adviceSwapFoodText = "swap {0}";
  report.adviceSwapDrinkText = "water for {0}";
  report.adviceTooMuchText = "smaller {0}";
  report.adviceUnderText = "add up to {1}";
  report.adviceChoicesText = "low gi";
  report.adviceMoveText = "move";
  report.advicePraiseText = "praise";
  return report;
}

// Kept at namespace scope because a Day refers to its foods by pointer, and the tables below take
// these addresses.
const FoodData kRice = Food("Nasi putih", 270.0f, 74.0f);
const FoodData kSoda = Food("Minuman soda", 139.0f, 59.0f, 35.0f, true);

// A baseline that succeeds and earns praise: 2200 kcal lies within 2050–2400, the peak of 125 is
// under the default spike line of 140, and there was activity. Each test then changes only the
// fields it is about.
DayReport::Day GoodDay() {
  DayReport::Day day;
  day.playerName = "Ana";
  day.eatenCalories = 2200.0f;
  day.activities = 2;
  day.peakBloodSugar = 125.0f;
  day.peakTime = "12:45";
  return day;
}

// Probes both sides of each band's edge. Half of 2050 is 1025, which already counts as Under, and
// 130 % of 2400 is 3120, which still counts as Over; both ends of the need itself are in range.
TEST(DayReportTest, EatenCaloriesFallInTheBandsOfTheNeed) {
  const DayReport report;  // 2050–2400; too little under half of 2050, too much over 130 % of 2400
  struct Case {
    float eaten;
    DayReport::Intake intake;
  } const cases[] = {
      {0.0f, DayReport::Intake::TooLittle},  {1024.9f, DayReport::Intake::TooLittle},
      {1025.0f, DayReport::Intake::Under},   {2049.9f, DayReport::Intake::Under},
      {2050.0f, DayReport::Intake::InRange}, {2400.0f, DayReport::Intake::InRange},
      {2400.1f, DayReport::Intake::Over},    {3120.0f, DayReport::Intake::Over},
      {3120.5f, DayReport::Intake::TooMuch},
  };
  for (const Case& c : cases) EXPECT_EQ(report.IntakeOf(c.eaten), c.intake) << c.eaten;
}

// Rows with several faults at once fix the order of the advice: eating too little goes before
// sugar and spikes, sugar before a spike, and eating too much before a spike's food. A spike
// without a known cause falls back to moving more. Success follows the verdict and not the advice,
// so a day with 85 g of sugar still succeeds, while a third unhealthy choice fails a day whose
// calories are in range.
TEST(DayReportTest, TheVerdictAndTheAdviceThatFitsFirst) {
  const DayReport report = Terse();
  struct Case {
    const char* what;
    float eaten;
    float sugar;
    int unhealthy;
    int activities;
    float peak;
    const FoodData* cause;
    const char* verdict;
    const char* advice;
    bool success;
  } const cases[] = {
      {"a good day", 2200.0f, 10.0f, 0, 2, 125.0f, nullptr, "ok 2200", "praise", true},
      {"nothing eaten", 0.0f, 0.0f, 0, 2, 90.0f, nullptr, "little 0", "eat more", false},
      {"too little with a spike still says eat", 800.0f, 60.0f, 0, 0, 150.0f, &kSoda, "little 800",
       "eat more", false},
      {"a bit under", 1800.0f, 0.0f, 0, 1, 120.0f, nullptr, "under 1800 2050", "add up to 2050",
       false},
      {"sugar over the limit before the spike", 2200.0f, 85.0f, 2, 1, 160.0f, &kSoda, "ok 2200",
       "sugar 85/50", true},
      {"sugar at the limit is within it", 2200.0f, 50.0f, 0, 1, 120.0f, nullptr, "ok 2200",
       "praise", true},
      {"a drink's spike", 2200.0f, 35.0f, 0, 1, 150.0f, &kSoda, "ok 2200", "water for minuman soda",
       true},
      {"a food's spike", 2200.0f, 0.0f, 1, 1, 150.0f, &kRice, "ok 2200", "swap nasi putih", true},
      {"a spike starts at its line", 2200.0f, 0.0f, 0, 1, 140.0f, &kRice, "ok 2200",
       "swap nasi putih", true},
      {"just under the line", 2200.0f, 0.0f, 0, 1, 139.9f, &kRice, "ok 2200", "praise", true},
      {"a spike with nothing behind it", 2200.0f, 0.0f, 0, 1, 150.0f, nullptr, "ok 2200", "move",
       true},
      {"over the need", 2600.0f, 0.0f, 0, 1, 120.0f, nullptr, "over 2600 2400", "smaller 2600",
       false},
      {"too much before a spike's food", 2600.0f, 0.0f, 0, 1, 150.0f, &kRice, "over 2600 2400",
       "smaller 2600", false},
      {"far over the need", 3500.0f, 0.0f, 0, 1, 120.0f, nullptr, "much 3500 2400", "smaller 3500",
       false},
      {"no activity", 2200.0f, 0.0f, 0, 0, 120.0f, nullptr, "ok 2200", "move", true},
      {"the chances used up", 2200.0f, 0.0f, 3, 1, 120.0f, nullptr, "choices 3/3", "low gi", false},
      {"one chance left", 2200.0f, 0.0f, 2, 1, 120.0f, nullptr, "ok 2200", "praise", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh day for each row, so nothing carries over from the row before.
    DayReport::Day day = GoodDay();
    day.eatenCalories = c.eaten;
    day.addedSugar = c.sugar;
    day.unhealthyChoices = c.unhealthy;
    day.activities = c.activities;
    day.peakBloodSugar = c.peak;
    day.cause = c.cause;
    const DayReport::Words words = report.Write(day);
    EXPECT_EQ(words.verdict, c.verdict);
    EXPECT_EQ(words.advice, c.advice);
    EXPECT_EQ(words.success, c.success);
  }
}

// A peak at the spike line is a spike; a tenth under it is not, though it reads as the line.
TEST(DayReportTest, ThePeakIsASpikeFromItsLineOnAndNamesTheFoodOrDrinkBehindIt) {
  struct Case {
    float line;
    float peak;
    const FoodData* cause;
    const char* spike;
  } const cases[] = {
      {140.0f, 151.4f, &kSoda,
       "Lonjakan tertinggi: 151 mg/dL pukul 07:30, setelah minum minuman soda."},
      {140.0f, 151.4f, &kRice,
       "Lonjakan tertinggi: 151 mg/dL pukul 07:30, setelah makan nasi putih."},
      {140.0f, 151.4f, nullptr, "Lonjakan tertinggi: 151 mg/dL pukul 07:30."},
      {140.0f, 125.6f, &kRice,
       "Gula darahmu tidak melonjak hari ini; tertinggi 126 mg/dL pukul 07:30."},
      {140.0f, 140.0f, &kRice,
       "Lonjakan tertinggi: 140 mg/dL pukul 07:30, setelah makan nasi putih."},
      {140.0f, 139.9f, &kRice,
       "Gula darahmu tidak melonjak hari ini; tertinggi 140 mg/dL pukul 07:30."},
      // A teacher's own line.
      {160.0f, 151.4f, &kSoda,
       "Gula darahmu tidak melonjak hari ini; tertinggi 151 mg/dL pukul 07:30."},
      {160.0f, 160.0f, &kSoda,
       "Lonjakan tertinggi: 160 mg/dL pukul 07:30, setelah minum minuman soda."},
  };
  for (const Case& c : cases) {
    DayReport report;
    // The line is a field of the report, so the same peak can change sides: 151.4 is a spike
    // against 140 and none against 160.
    report.spikeBloodSugar = c.line;
    DayReport::Day day = GoodDay();
    day.peakBloodSugar = c.peak;
    day.peakTime = "07:30";
    // Set even in the rows below the line, where the sentence must leave the food out.
    day.cause = c.cause;
    EXPECT_EQ(report.Write(day).spike, c.spike) << c.peak << " against " << c.line;
  }
}

TEST(DayReportTest, TheAccountListsEveryHelpingAndItsTotalsBesideTheBurn) {
  const DayReport report;
  DayReport::Day day = GoodDay();
  // Two helpings of rice show as one line with their product, 2 × 270 = 540, and a single helping
  // carries no count. With the soda's 139 that makes the 679 set as eaten below.
  day.foods = {{&kRice, 2}, {&kSoda, 1}};
  day.eatenCalories = 679.0f;
  day.burnedCalories = 207.4f;
  day.addedSugar = 35.0f;
  day.points = 20;
  EXPECT_EQ(
      report.Write(day).summary,
      "Nama: Ana\nYang kamu makan:\n- Nasi putih ×2: 540 kcal\n- Minuman soda: 139 kcal\n"
      "Dimakan: 679 kcal (kebutuhanmu 2050–2400 kcal sehari)\n"
      "Dibakar lewat kegiatan: 207 kcal\nGula tambahan: 35 g (batas 50 g sehari)\nPoin: 20\n");
  day.foods.clear();
  // A negative count leaves the points line out altogether, unlike the 20 above, which is printed.
  day.points = -1;
  // The position found must equal the length of the name line, so the food list has to start right
  // after it; a missing text would give npos and fail too.
  EXPECT_EQ(report.Write(day).summary.find("Yang kamu makan:\n- belum ada\nDimakan"),
            std::string("Nama: Ana\n").size());
  EXPECT_EQ(report.Write(day).summary.find("Poin"), std::string::npos);
  // Over the limit the sugar line says so; at it, not.
  day.addedSugar = 50.4f;
  // The wording goes with the rounded figure: 50.4 reads as 50 and so counts as within the limit,
  // while 50.6 reads as 51 and is called over it. The spike sentence differs, as there 139.9 reads
  // as 140 and is still no spike.
  EXPECT_NE(report.Write(day).summary.find("Gula tambahan: 50 g (batas 50 g sehari)\n"),
            std::string::npos);
  day.addedSugar = 50.6f;
  EXPECT_NE(report.Write(day).summary.find("Gula tambahan: 51 g, lebih dari batas 50 g sehari!\n"),
            std::string::npos);
}

// Only the first letter is a candidate. "É" is no ASCII letter and passes through unchanged, and
// an empty name has no first letter to look at and stays empty.
TEST(DayReportTest, OnlyAnAsciiCapitalIsLoweredInASentence) {
  EXPECT_EQ(InSentence("Nasi putih"), "nasi putih");
  EXPECT_EQ(InSentence("es sirup"), "es sirup");
  EXPECT_EQ(InSentence("Éclair"), "Éclair");
  EXPECT_EQ(InSentence(""), "");
}

}  // namespace
}  // namespace larivex
