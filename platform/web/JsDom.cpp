/*
 * Carries each page operation from C++ into the page's JavaScript objects. A JsDom method breaks
 * its arguments into plain numbers and pointers and calls one EM_JS function, whose body rebuilds
 * the values in JS and hands them to LarivexDom or, for media, LarivexMedia. The calls are
 * synchronous and nothing is kept here between them, so memory lent to a call need only live until
 * it returns. A chart is flattened into several arrays, and the packing in SetChart and the
 * unpacking in lx_dom_chart must change together.
 */
#include "platform/web/JsDom.h"

#include <emscripten.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Texts cross as (pointer, byte length); ids as unsigned 32-bit numbers.
// clang-format off
EM_JS(void, lx_dom_create,
      (unsigned id, unsigned parentId, unsigned widgets, const char* path, int pathLength), {
        LarivexDom.create(id >>> 0, parentId >>> 0, widgets >>> 0, UTF8ToString(path, pathLength));
      });
// Wasm hands a 32-bit integer to JS as a signed number, so an id of 2147483648 or more arrives
// negative; >>> 0 restores it, for example -1 to 4294967295.
EM_JS(void, lx_dom_remove, (unsigned id), { LarivexDom.remove(id >>> 0); });
// ids is a byte address, and >> 2 makes it an index into HEAPU32: address 4096 with three ids
// gives the range 1024 up to, not including, 1027. The subarray is a view of wasm memory, not a
// copy, so its contents are only good during the call.
EM_JS(void, lx_dom_order, (unsigned parentId, const unsigned* ids, int count),
      { LarivexDom.order(parentId >>> 0, HEAPU32.subarray(ids >> 2, (ids >> 2) + count)); });
// UTF8ToString makes a new JS string, which may outlive the C++ text. It stops after length bytes
// or at an earlier zero byte, so anything behind an embedded zero is dropped.
EM_JS(void, lx_dom_style, (unsigned id, const char* text, int length),
      { LarivexDom.setStyleClass(id >>> 0, UTF8ToString(text, length)); });
EM_JS(void, lx_dom_shown, (unsigned id, int shown),
      { LarivexDom.setShown(id >>> 0, shown != 0); });
EM_JS(void, lx_dom_scale, (unsigned id, float x, float y),
      { LarivexDom.setScale(id >>> 0, x, y); });
EM_JS(void, lx_dom_text, (unsigned id, const char* text, int length),
      { LarivexDom.setText(id >>> 0, UTF8ToString(text, length)); });
// Only the id gets >>> 0: length must stay signed, or the -1 for all of the text would become
// 4294967295.
EM_JS(void, lx_dom_visible_length, (unsigned id, int length),
      { LarivexDom.setVisibleLength(id >>> 0, length); });
EM_JS(void, lx_dom_text_colour, (unsigned id, float r, float g, float b, float a),
      { LarivexDom.setTextColour(id >>> 0, r, g, b, a); });
EM_JS(void, lx_dom_image,
      (unsigned id, const char* url, int length, float r, float g, float b, float a),
      { LarivexDom.setImage(id >>> 0, UTF8ToString(url, length), r, g, b, a); });
EM_JS(void, lx_dom_fill, (unsigned id, float r, float g, float b, float a),
      { LarivexDom.setFillColour(id >>> 0, r, g, b, a); });
EM_JS(void, lx_dom_value, (unsigned id, float minValue, float maxValue, float value),
      { LarivexDom.setValue(id >>> 0, minValue, maxValue, value); });
EM_JS(void, lx_dom_input, (unsigned id, const char* text, int length, int limit),
      { LarivexDom.setInputText(id >>> 0, UTF8ToString(text, length), limit); });
EM_JS(void, lx_dom_interactable, (unsigned id, int on),
      { LarivexDom.setInteractable(id >>> 0, on != 0); });
EM_JS(void, lx_dom_placeholder, (unsigned id, const char* text, int length),
      { LarivexDom.setPlaceholder(id >>> 0, UTF8ToString(text, length)); });
EM_JS(void, lx_dom_accessible,
      (unsigned id, const char* label, int length, unsigned labelledBy, int level, int region,
       int live),
      {
        LarivexDom.setAccessible(id >>> 0, UTF8ToString(label, length), labelledBy >>> 0, level,
                                 region != 0, live != 0);
      });
EM_JS(void, lx_dom_media,
      (unsigned id, const char* url, int length, int playing, int looping, float volume), {
        LarivexMedia.set(id >>> 0, UTF8ToString(url, length), playing != 0, looping != 0,
                         volume);
      });
// seconds crosses as a double, which JS numbers hold exactly, so a position is not rounded on its
// way.
EM_JS(void, lx_dom_seek, (unsigned id, double seconds, unsigned seek),
      { LarivexMedia.seek(id >>> 0, seconds, seek >>> 0); });
EM_JS(void, lx_dom_strip, (unsigned id, unsigned barId),
      { LarivexDom.bindStrip(id >>> 0, barId >>> 0); });
// The chart crosses as numbers: its ranges, band and line (not a number for one it lacks),
// points as x, y pairs, the marks' places and kinds, and its texts (the unit, the band's and
// the line's labels, then the marks' labels) as one UTF-8 buffer cut by byte lengths, each
// decoded as text.
EM_JS(void, lx_dom_chart,
      (unsigned id, const float* levels, const float* points, int pointCount,
       const float* markXs, const int* markKinds, const int* textLengths, const char* texts,
       int markCount), {
        var numbers = HEAPF32.subarray(levels >> 2, (levels >> 2) + 7);
        var xy = HEAPF32.subarray(points >> 2, (points >> 2) + pointCount * 2);
        var places = HEAPF32.subarray(markXs >> 2, (markXs >> 2) + markCount);
        var kinds = HEAP32.subarray(markKinds >> 2, (markKinds >> 2) + markCount);
        var lengths = HEAP32.subarray(textLengths >> 2, (textLengths >> 2) + markCount + 3);
        var at = texts;
        var next = function (i) {
          // Lengths count UTF-8 bytes, so at moves through memory in bytes while text may have
          // fewer characters. Each call starts where the last one ended, so the texts must be
          // taken in index order, none skipped or read twice.
          var text = UTF8ToString(at, lengths[i]);
          at += lengths[i];
          return text;
        };
        var unit = next(0), bandLabel = next(1), lineLabel = next(2);
        var marks = [];
        for (var i = 0; i < markCount; i++) {
          // The first three lengths belong to the unit, band and line, so mark i has its label at
          // 3 + i: the first mark's is lengths[3].
          marks.push({ x: places[i], kind: kinds[i], label: next(3 + i) });
        }
        LarivexDom.setChart(id >>> 0, {
          xMin: numbers[0], xMax: numbers[1], yMin: numbers[2], yMax: numbers[3], unit: unit,
          line: isNaN(numbers[4]) ? null : { y: numbers[4], label: lineLabel },
          band: isNaN(numbers[5]) ? null : { low: numbers[5], high: numbers[6], label: bandLabel },
          points: Array.from(xy), marks: marks
        });
      });
// clang-format on

namespace larivex {

namespace {

// Bytes, not characters: "é" in UTF-8 counts 2. A string_view need not end in a zero byte, so this
// length has to go with its pointer.
int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

// By name, not by order: a kind the protocol drops fails to compile here, and one LineChart
// adds warns (-Wswitch) until it is given the page's.
int PageKind(ChartMarkKind kind) {
  // There is no default case, as one would silence the -Wswitch warning. The return after the
  // switch serves a value that matches no case and gives it the plain mark.
  switch (kind) {
    case ChartMarkKind::kPlain:
      return kMarkPlain;
    case ChartMarkKind::kMeal:
      return kMarkMeal;
    case ChartMarkKind::kActivity:
      return kMarkActivity;
  }
  return kMarkPlain;
}

}  // namespace

void JsDom::Create(std::uint32_t id, std::uint32_t parentId, std::uint32_t widgets,
                   std::string_view path) {
  lx_dom_create(id, parentId, widgets, path.data(), Length(path));
}

void JsDom::Remove(std::uint32_t id) {
  lx_dom_remove(id);
}

void JsDom::Order(std::uint32_t parentId, const std::vector<std::uint32_t>& childIds) {
  lx_dom_order(parentId, childIds.data(), static_cast<int>(childIds.size()));
}

void JsDom::SetStyleClass(std::uint32_t id, std::string_view styleClass) {
  lx_dom_style(id, styleClass.data(), Length(styleClass));
}

void JsDom::SetShown(std::uint32_t id, bool shown) {
  lx_dom_shown(id, shown ? 1 : 0);
}

void JsDom::SetScale(std::uint32_t id, float x, float y) {
  lx_dom_scale(id, x, y);
}

void JsDom::SetText(std::uint32_t id, std::string_view text) {
  lx_dom_text(id, text.data(), Length(text));
}

void JsDom::SetVisibleLength(std::uint32_t id, int length) {
  lx_dom_visible_length(id, length);
}

void JsDom::SetTextColour(std::uint32_t id, Colour c) {
  lx_dom_text_colour(id, c.r, c.g, c.b, c.a);
}

void JsDom::SetImage(std::uint32_t id, std::string_view url, Colour c) {
  lx_dom_image(id, url.data(), Length(url), c.r, c.g, c.b, c.a);
}

void JsDom::SetFillColour(std::uint32_t id, Colour c) {
  lx_dom_fill(id, c.r, c.g, c.b, c.a);
}

void JsDom::SetValue(std::uint32_t id, float minValue, float maxValue, float value) {
  lx_dom_value(id, minValue, maxValue, value);
}

void JsDom::SetInputText(std::uint32_t id, std::string_view text, int characterLimit) {
  lx_dom_input(id, text.data(), Length(text), characterLimit);
}

void JsDom::SetInteractable(std::uint32_t id, bool interactable) {
  lx_dom_interactable(id, interactable ? 1 : 0);
}

void JsDom::SetPlaceholder(std::uint32_t id, std::string_view text) {
  lx_dom_placeholder(id, text.data(), Length(text));
}

void JsDom::SetAccessible(std::uint32_t id, std::string_view label, std::uint32_t labelledBy,
                          int headingLevel, bool region, bool live) {
  lx_dom_accessible(id, label.data(), Length(label), labelledBy, headingLevel, region ? 1 : 0,
                    live ? 1 : 0);
}

void JsDom::SetMedia(std::uint32_t id, std::string_view url, bool playing, bool looping,
                     float volume) {
  lx_dom_media(id, url.data(), Length(url), playing ? 1 : 0, looping ? 1 : 0, volume);
}

void JsDom::SeekMedia(std::uint32_t id, double seconds, std::uint32_t seek) {
  lx_dom_seek(id, seconds, seek);
}

void JsDom::BindStrip(std::uint32_t id, std::uint32_t barId) {
  lx_dom_strip(id, barId);
}

void JsDom::SetChart(std::uint32_t id, const ChartDrawing& chart) {
  // Stands for a missing line or band, since a float array has no empty entry. JS tests it with
  // isNaN, because NaN is unequal even to itself.
  const float none = std::numeric_limits<float>::quiet_NaN();
  // The order is fixed by the indices lx_dom_chart reads: 0 to 3 the ranges, 4 the line, 5 and 6
  // the band. JS judges the band by its low end alone, so both ends are set or missing together.
  const float levels[7] = {chart.xMin,
                           chart.xMax,
                           chart.yMin,
                           chart.yMax,
                           chart.line ? chart.line->y : none,
                           chart.band ? chart.band->low : none,
                           chart.band ? chart.band->high : none};
  // Points (1, 5) and (2, 7) become 1, 5, 2, 7. The count passed below is in points, here 2, and
  // JS doubles it.
  std::vector<float> xy;
  xy.reserve(chart.points.size() * 2);
  for (const ChartPoint& point : chart.points) {
    xy.push_back(point.x);
    xy.push_back(point.y);
  }
  std::vector<float> places;
  std::vector<int> kinds;
  std::vector<int> lengths;
  std::string texts;
  // Appends a text and its byte length together. The buffer has no separators, so the lengths
  // alone tell where one text ends.
  const auto addText = [&](std::string_view text) {
    lengths.push_back(Length(text));
    texts += text;
  };
  // Unit, band, line, then marks is the order in which JS takes them; note that levels has the
  // line before the band. A missing band or line still adds a length of 0, which keeps the marks'
  // labels starting at entry 3.
  addText(chart.yUnit);
  addText(chart.band ? chart.band->label : "");
  addText(chart.line ? chart.line->label : "");
  // One pass fills all three lists, so the same i finds a mark's place, kind and label in JS.
  for (const ChartMark& mark : chart.marks) {
    places.push_back(mark.x);
    kinds.push_back(PageKind(mark.kind));
    addText(mark.label);
  }
  // With units "mmol", no band, a line "Goal" and one mark "Tea", texts is "mmolGoalTea" and
  // lengths is 4, 0, 4, 3: one entry per mark plus three. The vectors die when this method
  // returns; JS has by then copied the points with Array.from and decoded the texts.
  lx_dom_chart(id, levels, xy.data(), static_cast<int>(chart.points.size()), places.data(),
               kinds.data(), lengths.data(), texts.data(), static_cast<int>(chart.marks.size()));
}

}  // namespace larivex
