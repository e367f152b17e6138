// A line chart on the screen: points joined in order, drawn over a value range, with labelled
// marks at places along the horizontal axis. It only holds the numbers and the labels; a back
// end draws them, the labels always as plain text.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace larivex {

struct ChartPoint {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const ChartPoint&) const = default;
};

struct ChartMark {
  float x = 0.0f;     // where along the horizontal axis
  std::string label;  // shown beside the mark, as text
  bool operator==(const ChartMark&) const = default;
};

class LineChart : public Component {
  LARIVEX_COMPONENT(LineChart)

 public:
  const std::vector<ChartPoint>& points() const { return points_; }
  void SetPoints(std::vector<ChartPoint> points);  // points not finite are left out
  const std::vector<ChartMark>& marks() const { return marks_; }
  void SetMarks(std::vector<ChartMark> marks);

  // The part of each axis the chart shows; a range whose end is not above its start, or that
  // is not finite, is refused and the old one kept.
  float xMin() const { return xMin_; }
  float xMax() const { return xMax_; }
  float yMin() const { return yMin_; }
  float yMax() const { return yMax_; }
  void SetXRange(float min, float max);
  void SetYRange(float min, float max);

  // What the chart shows, in one line a script can check: "points 3, peak 150 at 12.5,
  // marks: 07:30 Apel | 09:00 Belajar" ("peak none" without points, "marks: none").
  std::string Summary() const;

 private:
  std::vector<ChartPoint> points_;
  std::vector<ChartMark> marks_;
  float xMin_ = 0.0f;
  float xMax_ = 1.0f;
  float yMin_ = 0.0f;
  float yMax_ = 1.0f;
};

}  // namespace larivex
