// The chart widget: the ranges, band and line it refuses, the points and marks it leaves out,
// the order it keeps its marks in, and the one-line text a script checks it by.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/LineChart.h"

namespace larivex {
namespace {

class LineChartTest : public ::testing::Test {
 protected:
  Engine engine;
  // The engine owns the chart, and members are built in the order they are declared, so engine
  // must stay above this line: the reference is bound by calling into it.
  LineChart& chart = engine.CreateObject("Chart").AddComponent<LineChart>();
};

TEST_F(LineChartTest, SummaryNamesPointsFirstHighestPeakAndMarksInOrder) {
  EXPECT_EQ(chart.Summary(), "points 0, peak none, marks: none");
  // The highest y, 150.5, stands at both 6.25 and 6.5. The summary names 6.25, so a later point
  // must be strictly higher to take over the peak.
  chart.SetPoints({{6.0f, 100.0f}, {6.25f, 150.5f}, {6.5f, 150.5f}, {6.75f, 120.0f}});
  chart.SetMarks({{6.0f, "06:00 Apel"}, {6.5f, "06:30 Belajar"}});
  EXPECT_EQ(chart.Summary(), "points 4, peak 150.5 at 6.25, marks: 06:00 Apel | 06:30 Belajar");
  // The type's read-only "chart" is what `expect PATH chart` reads.
  const FieldInfo* field = chart.type().FindField("chart");
  // An ASSERT, not an EXPECT, because the lines below read through the pointer.
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->readOnly);
  EXPECT_EQ(field->get(chart), chart.Summary());
}

TEST_F(LineChartTest, PointsThatAreNotNumbersAreLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // One bad coordinate is enough to drop a point: the second has no usable x, the third an
  // infinite y. The two that remain keep their order.
  chart.SetPoints({{6.0f, 100.0f}, {nan, 120.0f}, {7.0f, inf}, {8.0f, 90.0f}});
  EXPECT_EQ(chart.points(), (std::vector<ChartPoint>{{6.0f, 100.0f}, {8.0f, 90.0f}}));
}

TEST_F(LineChartTest, RangesWhoseEndIsNotAboveTheStartAreRefused) {
  chart.SetXRange(6.0f, 21.0f);
  chart.SetYRange(50.0f, 200.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A reversed range, one with no width, and one that starts at NaN. Comparisons with NaN are
  // false, so a guard that only refuses max <= min would let the last pair through; the rule has
  // to ask for max > min.
  const std::pair<float, float> refused[] = {{21.0f, 6.0f}, {6.0f, 6.0f}, {nan, 7.0f}};
  for (const auto& [min, max] : refused) {
    chart.SetXRange(min, max);
    chart.SetYRange(min, max);
    EXPECT_EQ(chart.xMin(), 6.0f) << min << " " << max;
    EXPECT_EQ(chart.xMax(), 21.0f) << min << " " << max;
    EXPECT_EQ(chart.yMin(), 50.0f) << min << " " << max;
    EXPECT_EQ(chart.yMax(), 200.0f) << min << " " << max;
  }
  // A refusal leaves nothing locked: the next good range is taken as usual.
  chart.SetXRange(6.0f, 6.5f);
  EXPECT_EQ(chart.xMax(), 6.5f);
}

TEST_F(LineChartTest, SummaryNamesTheUnitBandLineAndEachMarksKind) {
  chart.SetPoints({{6.0f, 100.0f}, {7.0f, 150.0f}});
  chart.SetYUnit("mg/dL");
  chart.SetBand(50.0f, 140.0f, "Normal");
  chart.SetLine(140.0f, "Batas lonjakan");
  // The last mark names no kind, so the summary prints its label with no word before it, unlike
  // "meal" and "activity".
  chart.SetMarks({{6.0f, "06:00 Apel", ChartMarkKind::kMeal},
                  {6.5f, "06:30 Belajar", ChartMarkKind::kActivity},
                  {7.0f, "07:00 Bel"}});
  EXPECT_EQ(chart.Summary(),
            "points 2, peak 150 at 7, y in mg/dL, band Normal 50 to 140, line Batas lonjakan at "
            "140, marks: meal 06:00 Apel | activity 06:30 Belajar | 07:00 Bel");
  // Each optional part leaves the summary once it is emptied or cleared, while the marks part
  // stays and says "none".
  chart.SetYUnit("");
  chart.ClearBand();
  chart.ClearLine();
  chart.SetMarks({});
  EXPECT_EQ(chart.Summary(), "points 2, peak 150 at 7, marks: none");
}

// The list under the chart numbers the marks as they stand along the axis.
TEST_F(LineChartTest, MarksAreKeptByPlaceThoseAtOnePlaceAsGivenAndThoseNowhereLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Sorted by place this gives 6, 6, 6.1, 9, 9, with the NaN and infinite marks gone. Where places
  // are equal the given order decides, so Nasi putih stays before Teh manis and Belajar before
  // Apel; a sort that is not stable could swap them.
  chart.SetMarks({{9.0f, "09:00 Belajar", ChartMarkKind::kActivity},
                  {nan, "Hilang", ChartMarkKind::kMeal},
                  {6.0f, "06:00 Nasi putih", ChartMarkKind::kMeal},
                  {9.0f, "09:00 Apel", ChartMarkKind::kMeal},
                  {inf, "Jauh"},
                  {6.0f, "06:00 Teh manis", ChartMarkKind::kMeal},
                  {6.1f, "06:06 Jalan", ChartMarkKind::kActivity}});
  std::vector<std::string> labels;
  for (const ChartMark& mark : chart.marks()) labels.push_back(mark.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"06:00 Nasi putih", "06:00 Teh manis", "06:06 Jalan",
                                              "09:00 Belajar", "09:00 Apel"}));
  // The kind has to move with its label: this mark was given first and ends up fourth.
  EXPECT_EQ(chart.marks()[3].kind, ChartMarkKind::kActivity);
  EXPECT_EQ(chart.marks()[4].kind, ChartMarkKind::kMeal);
}

TEST_F(LineChartTest, BandsNotAboveTheirLowAndLevelsThatAreNotNumbersAreRefused) {
  chart.SetBand(50.0f, 140.0f, "Normal");
  chart.SetLine(140.0f, "Batas lonjakan");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Reversed, without height, NaN below and infinite above. Both ends must be finite, and high
  // must be above low.
  const std::pair<float, float> refused[] = {
      {140.0f, 50.0f}, {140.0f, 140.0f}, {nan, 140.0f}, {50.0f, inf}};
  for (const auto& [low, high] : refused) {
    chart.SetBand(low, high, "Lain");
    // The whole band is compared, label included, so a refused call that still stored "Lain" would
    // fail here.
    EXPECT_EQ(chart.drawing().band, (ChartBand{50.0f, 140.0f, "Normal"})) << low << " " << high;
  }
  for (const float y : {nan, inf, -inf}) {
    chart.SetLine(y, "Lain");
    EXPECT_EQ(chart.drawing().line, (ChartLine{140.0f, "Batas lonjakan"})) << y;
  }
  // A line and a band may lie outside the range shown: the back end keeps what is inside.
  chart.SetBand(0.0f, 0.5f, "Rendah");
  chart.SetLine(-3.0f, "Bawah");
  EXPECT_EQ(chart.drawing().band, (ChartBand{0.0f, 0.5f, "Rendah"}));
  EXPECT_EQ(chart.drawing().line, (ChartLine{-3.0f, "Bawah"}));
}

}  // namespace
}  // namespace larivex
