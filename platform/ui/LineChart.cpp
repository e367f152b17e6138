/*
 * Keeps everything a chart shows in one ChartDrawing and marks the object changed only when that
 * value really changes. The setters filter or refuse input that cannot be drawn, compare the rest
 * with what is held, and return early when nothing differs. The kChangeWidget mark is what brings
 * the page mirror back to read drawing(), so a store without it would not reach the page. Summary
 * reads the same state back as one line of text.
 */
#include "platform/ui/LineChart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/text/Format.h"

namespace larivex {

namespace {

// Infinity would pass max > min, so the finite checks are needed; equal ends such as 5 and 5 fail
// the strict comparison.
bool ValidRange(float min, float max) {
  return std::isfinite(min) && std::isfinite(max) && max > min;
}

// The trailing space belongs to the word, so Summary can put the label straight after it; a plain
// mark adds nothing.
const char* KindWord(ChartMarkKind kind) {
  switch (kind) {
    case ChartMarkKind::kMeal:
      return "meal ";
    case ChartMarkKind::kActivity:
      return "activity ";
    case ChartMarkKind::kPlain:
      break;
  }
  return "";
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
  // Compared after the filter, so a list that differs only in dropped points marks no change.
  if (points == drawing_.points) return;
  drawing_.points = std::move(points);
  object().MarkChanged(kChangeWidget);
}

void LineChart::SetMarks(std::vector<ChartMark> marks) {
  // Must run before the sort: a NaN place would break the strict ordering std::stable_sort
  // requires.
  std::erase_if(marks, [](const ChartMark& mark) { return !std::isfinite(mark.x); });
  // The list under the chart numbers the marks as they stand along the axis.
  std::stable_sort(marks.begin(), marks.end(),
                   [](const ChartMark& a, const ChartMark& b) { return a.x < b.x; });
  if (marks == drawing_.marks) return;
  drawing_.marks = std::move(marks);
  object().MarkChanged(kChangeWidget);
}

void LineChart::SetXRange(float min, float max) {
  if (!ValidRange(min, max) || (min == drawing_.xMin && max == drawing_.xMax)) return;
  drawing_.xMin = min;
  drawing_.xMax = max;
  object().MarkChanged(kChangeWidget);
}

void LineChart::SetYRange(float min, float max) {
  if (!ValidRange(min, max) || (min == drawing_.yMin && max == drawing_.yMax)) return;
  drawing_.yMin = min;
  drawing_.yMax = max;
  object().MarkChanged(kChangeWidget);
}

void LineChart::SetYUnit(std::string unit) {
  if (unit == drawing_.yUnit) return;
  drawing_.yUnit = std::move(unit);
  object().MarkChanged(kChangeWidget);
}

void LineChart::SetLine(float y, std::string label) {
  if (!std::isfinite(y)) return;
  ChartLine line{y, std::move(label)};
  // An empty optional equals no line, so the first one is always stored; the label counts too, so
  // a new label at the same y is a change.
  if (drawing_.line == line) return;
  drawing_.line = std::move(line);
  object().MarkChanged(kChangeWidget);
}

void LineChart::ClearLine() {
  if (!drawing_.line) return;
  drawing_.line.reset();
  object().MarkChanged(kChangeWidget);
}

void LineChart::SetBand(float low, float high, std::string label) {
  // Unlike SetLine, equal values are refused here: a band from 70 to 70 leaves the old one in
  // place.
  if (!ValidRange(low, high)) return;
  ChartBand band{low, high, std::move(label)};
  if (drawing_.band == band) return;
  drawing_.band = std::move(band);
  object().MarkChanged(kChangeWidget);
}

void LineChart::ClearBand() {
  if (!drawing_.band) return;
  drawing_.band.reset();
  object().MarkChanged(kChangeWidget);
}

std::string LineChart::Summary() const {
  std::string text = Format("points {0}, ", static_cast<int>(drawing_.points.size()));
  // The first of equal highest points is the peak.
  const ChartPoint* peak = nullptr;
  for (const ChartPoint& point : drawing_.points)
    if (peak == nullptr || point.y > peak->y) peak = &point;
  // The value comes before its place: a point with x 12.5 and y 150 reads "peak 150 at 12.5".
  text += peak != nullptr ? Format("peak {0} at {1}", peak->y, peak->x) : "peak none";
  if (!drawing_.yUnit.empty()) text += ", y in " + drawing_.yUnit;
  if (drawing_.band)
    text += Format(", band {0} {1} to {2}", drawing_.band->label, drawing_.band->low,
                   drawing_.band->high);
  if (drawing_.line) text += Format(", line {0} at {1}", drawing_.line->label, drawing_.line->y);
  text += ", marks: ";
  if (drawing_.marks.empty()) return text + "none";
  for (size_t i = 0; i < drawing_.marks.size(); ++i) {
    if (i > 0) text += " | ";
    text += KindWord(drawing_.marks[i].kind) + drawing_.marks[i].label;
  }
  return text;
}

}  // namespace larivex
