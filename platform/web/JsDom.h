// The DOM mirror's page operations, carried out by web/page/dom.js (LarivexDom) and, for media,
// web/page/media.js (LarivexMedia), both bundled into larivex.js.
#pragma once

#include "platform/web/DomSink.h"

namespace larivex {

// Forwards each DomSink operation to one JavaScript function and holds no state of its own, so
// what the page shows lives only on the JS side. Nothing is checked or clamped on the way: ranges,
// such as colour channels and volume within 0..1, are the caller's to keep, as DomSink sets out.
// Texts, child lists and charts are only borrowed for the length of a call.
class JsDom : public DomSink {
 public:
  void Create(std::uint32_t id, std::uint32_t parentId, std::uint32_t widgets,
              std::string_view path) override;
  void Remove(std::uint32_t id) override;
  // The ids are lent to JS as a view of the vector's own memory, without a copy.
  void Order(std::uint32_t parentId, const std::vector<std::uint32_t>& childIds) override;
  void SetStyleClass(std::uint32_t id, std::string_view styleClass) override;
  void SetShown(std::uint32_t id, bool shown) override;
  void SetScale(std::uint32_t id, float x, float y) override;
  void SetText(std::uint32_t id, std::string_view text) override;
  void SetVisibleLength(std::uint32_t id, int length) override;
  void SetTextColour(std::uint32_t id, Colour colour) override;
  void SetImage(std::uint32_t id, std::string_view url, Colour colour) override;
  void SetFillColour(std::uint32_t id, Colour colour) override;
  void SetValue(std::uint32_t id, float minValue, float maxValue, float value) override;
  void SetInputText(std::uint32_t id, std::string_view text, int characterLimit) override;
  void SetInteractable(std::uint32_t id, bool interactable) override;
  void SetPlaceholder(std::uint32_t id, std::string_view text) override;
  void SetAccessible(std::uint32_t id, std::string_view label, std::uint32_t labelledBy,
                     int headingLevel, bool region, bool live) override;
  void SetMedia(std::uint32_t id, std::string_view url, bool playing, bool looping,
                float volume) override;
  void SeekMedia(std::uint32_t id, double seconds, std::uint32_t seek) override;
  void BindStrip(std::uint32_t id, std::uint32_t barId) override;
  // Hands over the whole drawing each time, packed into temporary arrays, so a call costs time and
  // allocations in proportion to the chart's points and marks.
  void SetChart(std::uint32_t id, const ChartDrawing& chart) override;
};

}  // namespace larivex
