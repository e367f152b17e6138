// The page operations the DOM mirror needs, one element per UI object, addressed by the
// object's id. The browser implements them in JS; tests record them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/ui/LineChart.h"
#include "platform/web/DomProtocol.h"  // made by the build: the widget bits

namespace larivex {

class DomSink {
 public:
  virtual ~DomSink() = default;

  // A new element as the last child of parent's element (0: the page's UI layer). An element that
  // already exists with this id is replaced, its child elements moved into the new one.
  virtual void Create(std::uint32_t id, std::uint32_t parentId, std::uint32_t widgets,
                      std::string_view path) = 0;
  // Removes the element and everything inside it; unknown ids are ignored.
  virtual void Remove(std::uint32_t id) = 0;
  // Puts the listed child elements of parent in this order.
  virtual void Order(std::uint32_t parentId, const std::vector<std::uint32_t>& childIds) = 0;

  virtual void SetStyleClass(std::uint32_t id, std::string_view styleClass) = 0;
  virtual void SetShown(std::uint32_t id, bool shown) = 0;
  virtual void SetScale(std::uint32_t id, float x, float y) = 0;
  virtual void SetText(std::uint32_t id, std::string_view text) = 0;
  // How much of the element's text a typewriter lets show, in UTF-16 code units (a browser
  // string's length); -1 for all of it. The rest keeps its place, unseen.
  virtual void SetVisibleLength(std::uint32_t id, int length) = 0;
  // Colours arrive with every channel clamped to 0..1.
  virtual void SetTextColour(std::uint32_t id, Colour colour) = 0;
  // url is empty for no picture (then only the colour shows).
  virtual void SetImage(std::uint32_t id, std::string_view url, Colour colour) = 0;
  // The colour of the filled part of a slider or scrollbar: an Image on the bar's own object
  // is its fill (its sprite is not shown); transparent while that image is disabled.
  virtual void SetFillColour(std::uint32_t id, Colour colour) = 0;
  virtual void SetValue(std::uint32_t id, float minValue, float maxValue, float value) = 0;
  virtual void SetInputText(std::uint32_t id, std::string_view text, int characterLimit) = 0;
  virtual void SetInteractable(std::uint32_t id, bool interactable) = 0;
  // The faint hint an input element shows while it is empty.
  virtual void SetPlaceholder(std::uint32_t id, std::string_view text) = 0;
  // What assistive technology is told of the element (its control, if it has one): a name
  // (empty: none), the element whose text names it (0: none), a heading level (0: none) and
  // whether the element is a region of the page or a polite status line (live).
  virtual void SetAccessible(std::uint32_t id, std::string_view label, std::uint32_t labelledBy,
                             int headingLevel, bool region, bool live) = 0;
  // What the element's <video> or <audio> should do; url is empty for no medium. The volume
  // arrives within 0..1.
  virtual void SetMedia(std::uint32_t id, std::string_view url, bool playing, bool looping,
                        float volume) = 0;
  // Moves the medium to a position (seconds); seek numbers it, for the page's reports.
  virtual void SeekMedia(std::uint32_t id, double seconds, std::uint32_t seek) = 0;
  // The element scrolls sideways in step with the value of the scrollbar element barId, both
  // ways (0: bound to none).
  virtual void BindStrip(std::uint32_t id, std::uint32_t barId) = 0;
  // What a chart element draws: its ranges (each end above its start), its points in order
  // (all finite), its marks by place, its band and line; every label is text.
  virtual void SetChart(std::uint32_t id, const ChartDrawing& chart) = 0;
};

}  // namespace larivex
