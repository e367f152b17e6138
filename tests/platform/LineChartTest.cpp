// The chart widget: the ranges it refuses, the points it leaves out, and the one-line text a
// script checks it by.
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

// The test framework builds a new fixture for each test, so each starts with its own engine and an
// untouched chart.
class LineChartTest : public ::testing::Test {
 protected:
  Engine engine;
  // The initializer uses engine, and members are initialized in declaration order, so engine has
  // to stay above this line.
  LineChart& chart = engine.CreateObject("Chart").AddComponent<LineChart>();
};

TEST_F(LineChartTest, SummaryNamesPointsFirstHighestPeakAndMarksInOrder) {
  EXPECT_EQ(chart.Summary(), "points 0, peak none, marks: none");
  // The highest value, 150.5, occurs at 6.25 and again at 6.5; the summary has to name the earlier
  // one.
  chart.SetPoints({{6.0f, 100.0f}, {6.25f, 150.5f}, {6.5f, 150.5f}, {6.75f, 120.0f}});
  chart.SetMarks({{6.0f, "06:00 Apel"}, {6.5f, "06:30 Belajar"}});
  EXPECT_EQ(chart.Summary(), "points 4, peak 150.5 at 6.25, marks: 06:00 Apel | 06:30 Belajar");
  // The type's read-only "chart" is what `expect PATH chart` reads.
  const FieldInfo* field = chart.type().FindField("chart");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->readOnly);
  EXPECT_EQ(field->get(chart), chart.Summary());
}

TEST_F(LineChartTest, PointsThatAreNotNumbersAreLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  chart.SetPoints({{6.0f, 100.0f}, {nan, 120.0f}, {7.0f, inf}, {8.0f, 90.0f}});
  EXPECT_EQ(chart.points(), (std::vector<ChartPoint>{{6.0f, 100.0f}, {8.0f, 90.0f}}));
}

TEST_F(LineChartTest, RangesWhoseEndIsNotAboveTheStartAreRefused) {
  chart.SetXRange(6.0f, 21.0f);
  chart.SetYRange(50.0f, 200.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One pair is reversed, one is empty and one starts at NaN. Ordered comparisons with NaN are
  // false, so a check that only asks whether max <= min would let the last pair through.
  const std::pair<float, float> refused[] = {{21.0f, 6.0f}, {6.0f, 6.0f}, {nan, 7.0f}};
  for (const auto& [min, max] : refused) {
    chart.SetXRange(min, max);
    chart.SetYRange(min, max);
    EXPECT_EQ(chart.xMin(), 6.0f) << min << " " << max;
    EXPECT_EQ(chart.xMax(), 21.0f) << min << " " << max;
    EXPECT_EQ(chart.yMin(), 50.0f) << min << " " << max;
    EXPECT_EQ(chart.yMax(), 200.0f) << min << " " << max;
  }
  // A valid range still takes effect after the refusals, so the unchanged values above do not come
  // from setters that ignore everything.
  chart.SetXRange(6.0f, 6.5f);
  EXPECT_EQ(chart.xMax(), 6.5f);
}

}  // namespace
}  // namespace larivex
