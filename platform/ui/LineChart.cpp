/*
 * Holds a chart's points, marks and axis ranges. The setters mark the widget changed only when the
 * new value differs from the held one, and points and ranges must also be finite. Summary puts the
 * points and marks, but not the ranges, into one line of text.
 */
#include "platform/ui/LineChart.h"

#include <cmath>
#include <utility>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

bool ValidRange(float min, float max) {
  // The finite test is needed beside the comparison, because 0 to infinity would pass max > min; 5
  // to 5 fails as an empty range.
  return std::isfinite(min) && std::isfinite(max) && max > min;
}

}  // namespace

const ComponentType& LineChart::StaticType() {
  static const ComponentType type =
      Describe<LineChart>("LineChart")
          .Widget()
          .ReadOnly("chart", &LineChart::Summary, "the scene sets its points and marks")
          .ReadOnly("xMin", &LineChart::xMin, "the scene sets the range")
          .ReadOnly("xMax", &LineChart::xMax, "the scene sets the range")
          .ReadOnly("yMin", &LineChart::yMin, "the scene sets the range")
          .ReadOnly("yMax", &LineChart::yMax, "the scene sets the range");
  return type;
}

void LineChart::SetPoints(std::vector<ChartPoint> points) {
  // A point that is not a number has no place on the chart.
  std::erase_if(points, [](const ChartPoint& point) {
    return !std::isfinite(point.x) || !std::isfinite(point.y);
  });
  // Compared after the filtering, so a list that differs from the held one only by dropped points
  // changes nothing. With NaN gone, equal lists do compare equal.
  if (points == points_) return;
  points_ = std::move(points);
  object().MarkChanged(kChangeWidget);
}

void LineChart::SetMarks(std::vector<ChartMark> marks) {
  if (marks == marks_) return;
  marks_ = std::move(marks);
  object().MarkChanged(kChangeWidget);
}

void LineChart::SetXRange(float min, float max) {
  // A refused range and an unchanged one both return silently, with both old ends kept.
  if (!ValidRange(min, max) || (min == xMin_ && max == xMax_)) return;
  xMin_ = min;
  xMax_ = max;
  object().MarkChanged(kChangeWidget);
}

void LineChart::SetYRange(float min, float max) {
  if (!ValidRange(min, max) || (min == yMin_ && max == yMax_)) return;
  yMin_ = min;
  yMax_ = max;
  object().MarkChanged(kChangeWidget);
}

std::string LineChart::Summary() const {
  std::string text = Format("points {0}, ", static_cast<int>(points_.size()));
  // The first of equal highest points is the peak.
  const ChartPoint* peak = nullptr;
  for (const ChartPoint& point : points_)
    if (peak == nullptr || point.y > peak->y) peak = &point;
  // The points (1, 5), (2, 9), (3, 9) give "peak 9 at 2"; peak is null only when there are no
  // points.
  text += peak != nullptr ? Format("peak {0} at {1}", peak->y, peak->x) : "peak none";
  text += ", marks: ";
  if (marks_.empty()) return text + "none";
  for (size_t i = 0; i < marks_.size(); ++i) {
    if (i > 0) text += " | ";
    text += marks_[i].label;
  }
  return text;
}

}  // namespace larivex
