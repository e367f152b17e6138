// A stand-in for the browser page in the web back end's tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Format.h"
#include "platform/web/DomSink.h"

namespace larivex {

// The page as the DOM mirror leaves it: elements by id with their parent, children, classes
// and state, and a log of the calls that change what a player sees.
class FakePage : public DomSink {
 public:
  // The defaults are what an element holds before the mirror sends anything. Create goes back to
  // them, so a value found on a made-again element was sent again.
  struct Node {
    // 0 is the top of the page, where Tree starts.
    std::uint32_t parent = 0;
    std::uint32_t widgets = 0;
    std::string path;
    std::vector<std::uint32_t> children;
    std::string styleClass;
    bool shown = true;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::string text;
    // -1 shows the whole text.
    int visibleLength = -1;
    Colour textColour;
    std::string url;
    Colour imageColour;
    Colour fillColour;
    bool hasFill = false;  // a fill colour arrived
    float value = 0.0f;
    std::string input;
    int limit = 0;
    bool interactable = true;
    std::string placeholder;
    std::string accessibleLabel;
    std::uint32_t labelledBy = 0;
    int headingLevel = 0;
    bool region = false;
    bool live = false;
    // Counts sends, so a test can tell the same values sent twice from values sent once.
    int accessibleSends = 0;
    // 1 when first made, 2 after being made again. Removal erases the count with the node.
    int creations = 0;
    std::string mediaUrl;
    bool mediaPlaying = false;
    bool mediaLooping = false;
    float mediaVolume = 1.0f;
    std::uint32_t seek = 0;      // the number of the last seek
    std::uint32_t stripBar = 0;  // the scrollbar element a strip scrolls with
    ChartDrawing chart;
    int chartSends = 0;
  };

  // A made-again element is a new one: only its place and child elements stay.
  void Create(std::uint32_t id, std::uint32_t parentId, std::uint32_t widgets,
              std::string_view path) override {
    calls.push_back("create " + std::string(path));
    ++made;
    // Asked before nodes[id] below, which inserts a missing id and would make every element look
    // made again.
    const bool existed = nodes.count(id) != 0;
    Node& node = nodes[id];
    Node fresh;
    fresh.parent = existed ? node.parent : parentId;
    fresh.children = std::move(node.children);
    fresh.creations = node.creations + 1;
    fresh.widgets = widgets;
    fresh.path = std::string(path);
    // Assigned in place, so a reference a test holds to this node stays valid and shows the new
    // state.
    node = std::move(fresh);
    // A new element goes last among its siblings until Order says otherwise. A made-again one is
    // still in the list and would appear twice.
    if (!existed) nodes[parentId].children.push_back(id);
  }
  void Remove(std::uint32_t id) override {
    // Logged first, while the node still has its path. A whole subtree gives one entry, since Drop
    // logs nothing.
    calls.push_back("remove " + nodes[id].path);
    auto& siblings = nodes[nodes[id].parent].children;
    // Unlinked before Drop, which erases the node that the parent was read from.
    std::erase(siblings, id);
    Drop(id);
  }
  void Order(std::uint32_t parentId, const std::vector<std::uint32_t>& ids) override {
    // Replaces the list whole and leaves each child's parent field alone, so the ids should
    // already be children of parentId.
    nodes[parentId].children = ids;
  }
  void SetStyleClass(std::uint32_t id, std::string_view styleClass) override {
    nodes[id].styleClass = std::string(styleClass);
  }
  void SetShown(std::uint32_t id, bool shown) override { nodes[id].shown = shown; }
  void SetScale(std::uint32_t id, float x, float y) override {
    calls.push_back("scale");
    nodes[id].scaleX = x;
    nodes[id].scaleY = y;
  }
  void SetText(std::uint32_t id, std::string_view text) override {
    calls.push_back("text " + std::string(text));
    nodes[id].text = std::string(text);
  }
  void SetVisibleLength(std::uint32_t id, int length) override {
    calls.push_back("visible " + std::to_string(length));
    nodes[id].visibleLength = length;
  }
  // Not logged: tests compare the whole log, and one sets a text and a colour together and expects
  // only the text entry.
  void SetTextColour(std::uint32_t id, Colour colour) override { nodes[id].textColour = colour; }
  void SetImage(std::uint32_t id, std::string_view url, Colour colour) override {
    nodes[id].url = std::string(url);
    nodes[id].imageColour = colour;
  }
  void SetFillColour(std::uint32_t id, Colour colour) override {
    nodes[id].fillColour = colour;
    nodes[id].hasFill = true;
  }
  // The range is not kept. A new range with the same value shows only as another "value" entry.
  void SetValue(std::uint32_t id, float, float, float value) override {
    calls.push_back("value");
    nodes[id].value = value;
  }
  void SetInputText(std::uint32_t id, std::string_view text, int limit) override {
    calls.push_back("input " + std::string(text));
    nodes[id].input = std::string(text);
    nodes[id].limit = limit;
  }
  void SetInteractable(std::uint32_t id, bool on) override { nodes[id].interactable = on; }
  void SetPlaceholder(std::uint32_t id, std::string_view text) override {
    nodes[id].placeholder = std::string(text);
  }
  void SetAccessible(std::uint32_t id, std::string_view label, std::uint32_t labelledBy,
                     int headingLevel, bool region, bool live) override {
    Node& node = nodes[id];
    node.accessibleLabel = std::string(label);
    node.labelledBy = labelledBy;
    node.headingLevel = headingLevel;
    node.region = region;
    node.live = live;
    node.accessibleSends += 1;
  }
  void SetMedia(std::uint32_t id, std::string_view url, bool playing, bool looping,
                float volume) override {
    // Looping and volume are left out of the entry, so a change of volume alone repeats the
    // previous line.
    calls.push_back("media " + std::string(url) + (playing ? " playing" : " paused"));
    Node& node = nodes[id];
    node.mediaUrl = std::string(url);
    node.mediaPlaying = playing;
    node.mediaLooping = looping;
    node.mediaVolume = volume;
  }
  void SeekMedia(std::uint32_t id, double seconds, std::uint32_t seek) override {
    // The position is kept only in the log and the number only in the node: seek 2 to 95.4 logs
    // "seek 95.4" and stores 2.
    calls.push_back("seek " + DoubleToText(seconds));
    nodes[id].seek = seek;
  }
  // The scrollbar's element may come after the strip's: bound by id, not looked up.
  void BindStrip(std::uint32_t id, std::uint32_t barId) override {
    calls.push_back("strip " + std::to_string(barId));
    nodes[id].stripBar = barId;
  }
  void SetChart(std::uint32_t id, const ChartDrawing& chart) override {
    calls.push_back("chart " + nodes[id].path);
    Node& node = nodes[id];
    node.chart = chart;
    node.chartSends += 1;
  }

  // Throws for an object without an element, where nodes[] would quietly add an empty one.
  Node& At(const Object& object) { return nodes.at(object.id()); }
  // The paths of the page's tree, depth first from the root.
  std::vector<std::string> Tree(std::uint32_t id = 0) {
    std::vector<std::string> out;
    // The starting element's own path is not listed, only those below it.
    for (std::uint32_t child : nodes[id].children) {
      out.push_back(nodes[child].path);
      for (std::string& below : Tree(child)) out.push_back(std::move(below));
    }
    return out;
  }

  // A std::map keeps its nodes in place as others come and go, so references from At last until
  // their element is removed.
  std::map<std::uint32_t, Node> nodes;
  std::vector<std::string> calls;
  // Never goes down. A test's budget of 2 begun at 5 is spent at 7.
  int made = 0;  // elements created, made-again ones included

 private:
  void Drop(std::uint32_t id) {
    // Children go first, because their list is lost with this node.
    for (std::uint32_t child : nodes[id].children) Drop(child);
    nodes.erase(id);
  }
};

}  // namespace larivex
