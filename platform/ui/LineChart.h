// A line chart on the screen: points joined in order, drawn over a value range, with numbered
// marks at places along the horizontal axis, each of a kind, and a list of them under it. A
// level of the vertical axis may stand out behind the line: a band between two values and a
// reference line, each with its label, and the axis may name its unit. It only holds the
// numbers and the labels; a back end draws them, the labels always as plain text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace larivex {

struct ChartPoint {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const ChartPoint&) const = default;
};

// What a mark stands for; a back end tells the kinds apart by more than their colour.
enum class ChartMarkKind { kPlain, kMeal, kActivity };

struct ChartMark {
  float x = 0.0f;     // where along the horizontal axis
  std::string label;  // shown in the list under the chart, as text
  ChartMarkKind kind = ChartMarkKind::kPlain;
  bool operator==(const ChartMark&) const = default;
};

// A value of the vertical axis drawn across the chart as a line, with its label.
struct ChartLine {
  float y = 0.0f;
  std::string label;
  bool operator==(const ChartLine&) const = default;
};

// The values of the vertical axis from low to high, shaded across the chart, with its label.
struct ChartBand {
  float low = 0.0f;
  float high = 0.0f;
  std::string label;
  bool operator==(const ChartBand&) const = default;
};

// Everything a back end draws, as one value it can compare with what it drew last.
struct ChartDrawing {
  float xMin = 0.0f;
  float xMax = 1.0f;
  float yMin = 0.0f;
  float yMax = 1.0f;
  std::string yUnit;  // written by the vertical axis; empty: none
  std::vector<ChartPoint> points;
  std::vector<ChartMark> marks;  // by x, numbered from 1 in this order
  std::optional<ChartBand> band;
  std::optional<ChartLine> line;
  bool operator==(const ChartDrawing&) const = default;
};

class LineChart : public Component {
  LARIVEX_COMPONENT(LineChart)

 public:
  const ChartDrawing& drawing() const { return drawing_; }

  const std::vector<ChartPoint>& points() const { return drawing_.points; }
  void SetPoints(std::vector<ChartPoint> points);  // points not finite are left out
  // Marks are kept by their place, those at one place in the order given; a mark whose place
  // is not finite is left out.
  const std::vector<ChartMark>& marks() const { return drawing_.marks; }
  void SetMarks(std::vector<ChartMark> marks);

  // The part of each axis the chart shows; a range whose end is not above its start, or that
  // is not finite, is refused and the old one kept.
  float xMin() const { return drawing_.xMin; }
  float xMax() const { return drawing_.xMax; }
  float yMin() const { return drawing_.yMin; }
  float yMax() const { return drawing_.yMax; }
  void SetXRange(float min, float max);
  void SetYRange(float min, float max);

  // The unit of the vertical axis ("mg/dL"); empty: none.
  void SetYUnit(std::string unit);
  // The reference line; a value that is not finite is refused and the old line kept.
  void SetLine(float y, std::string label);
  void ClearLine();
  // The band; one whose high is not above its low, or that is not finite, is refused and the
  // old band kept.
  void SetBand(float low, float high, std::string label);
  void ClearBand();

  // What the chart shows, in one line a script can check: "points 3, peak 150 at 12.5,
  // y in mg/dL, band Normal 70 to 140, line Batas at 140, marks: meal 07:30 Apel | activity
  // 09:00 Belajar" ("peak none" without points; the unit, band and line only when set; a
  // plain mark by its label alone; "marks: none").
  std::string Summary() const;

 private:
  ChartDrawing drawing_;
};

}  // namespace larivex
