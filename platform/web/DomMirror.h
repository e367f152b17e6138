// Mirrors the user interface into the page: one element per object of every tree under an
// object with a UiRoot, nested as the tree, with the object's style classes and a class per
// widget; a collapsible Panel gets a toggle that folds it; a LineChart's element draws it. An
// object with a VideoPlayer or an AudioSource gets a <video> or <audio> inside its element, which
// its WebMedia drives. An Image on a Slider's or Scrollbar's own object is the bar's fill and
// colours it. A ScrollStrip's element scrolls in step with its scrollbar's element. After each
// frame it takes the engine's changed and removed objects and sends only what differs from what the
// page already shows, and it turns what the player does on an element into UI events for the next
// frame. An Accessible names the element (or its control) for assistive technology.
//
// It keeps, per element, the state last sent, so an unchanged text or colour never crosses
// into the page again. It must outlive the events it queued (the engine keeps them until its
// next frame).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/web/DomSink.h"

namespace larivex {

class Accessible;
class AudioSource;
class Button;
class Component;
class Image;
class InputField;
class LineChart;
class ScrollStrip;
class Scrollbar;
class Slider;
class Text;
class Typewriter;
class VideoPlayer;
class WebMedia;

class DomMirror {
 public:
  DomMirror(Engine& engine, DomSink& sink);
  DomMirror(const DomMirror&) = delete;
  DomMirror& operator=(const DomMirror&) = delete;

  // Answers, while a sync makes elements, whether the frame's time for that is spent.
  using BuildBudget = std::function<bool()>;

  // Sends what changed since the last call. The engine must track changes. With a budget,
  // new elements are made only until it is spent, shown objects before hidden ones: a new
  // scene's page then grows over a few frames instead of in one long task. A call whose budget
  // is spent before it begins makes and removes nothing; the next one makes at least one
  // element whatever its budget, so a build always moves on. What waits is made later in its
  // place in the tree, as its object is then; changes to elements already made are always sent.
  void Sync(const BuildBudget& budget = nullptr);
  // Without the player's input on the page, a new scene or a page still being made, only every
  // n-th sync writes into the page; the others wait, and the one that follows sends what
  // changed meanwhile as it is then. Each frame that writes anything costs the page a fixed
  // price, so the frames of a walk then mostly write nothing. 1: every sync.
  void SetQuietSyncs(int every) { quietEvery_ = every; }
  // Whether objects wait for their elements (a budgeted sync ran out, or a new scene's first
  // sync left all of it for the next).
  bool Building() const { return BuildingShown() || !pendingHidden_.empty(); }
  // Whether objects the page shows still wait for their elements (hidden ones may wait on).
  bool BuildingShown() const { return sceneWaits_ || !pending_.empty(); }

  // What the player did on the element of object id; each becomes a UI event run at the
  // start of the next frame. Ids without an element, or of the wrong widget, are ignored.
  void Click(std::uint32_t id);
  void TypeText(std::uint32_t id, std::string text);
  void Submit(std::uint32_t id);  // Enter in an input field
  void SlideValue(std::uint32_t id, float value);
  void SlidePointer(std::uint32_t id, bool down);
  // What the medium in the element reports (kMediaPrepared, ...: the shared protocol's); seek
  // is the number of the last seek it applied.
  using enum MediaReportKind;
  void MediaReport(std::uint32_t id, int kind, double seconds, std::uint32_t seek);

  // The address of a sprite's picture or of a medium among the copied content files
  // ("content/" + path),
  // or empty for a path that could break out of the content folder or out of a CSS url():
  // anything but letters, digits, space, '.', '_', '-', '/' and non-ASCII UTF-8, an absolute
  // path, or an empty, "." or ".." segment.
  static std::string SpriteUrl(std::string_view sprite);
  // A colour channel as the page shows it: clamped into 0..1, NaN as 0.
  static float DisplayChannel(float channel);

  std::size_t elementCount() const { return elements_.size(); }
  bool HasElement(std::uint32_t id) const { return elements_.count(id) != 0; }

 private:
  // The components of an object the mirror reads, found once: an object only ever gains
  // components, so they stay until its component count grows (or it goes, with its element).
  struct Parts {
    std::size_t componentCount = 0;
    std::uint32_t widgets = 0;
    const Text* text = nullptr;
    const Typewriter* typewriter = nullptr;
    const Image* image = nullptr;
    const Slider* slider = nullptr;
    const Scrollbar* scrollbar = nullptr;
    const Button* button = nullptr;
    const InputField* input = nullptr;
    const VideoPlayer* video = nullptr;
    const AudioSource* audio = nullptr;
    const ScrollStrip* strip = nullptr;
    const LineChart* chart = nullptr;
    const Accessible* accessible = nullptr;
  };

  struct Element {
    Ref<Object> object;
    Parts parts;
    std::uint32_t parentId = 0;
    std::uint32_t widgets = 0;
    bool shown = true;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    std::string styleClass;
    std::string text;
    int visibleLength = -1;  // a typewriter's, in UTF-16 units; -1: all
    Colour textColour;
    std::string imageSprite;  // as the component gave it, and its checked address
    std::string spriteUrl;
    std::string imageUrl;  // as the page was told: empty while the image is disabled
    Colour imageColour;
    Colour fillColour;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    std::string inputText;
    int characterLimit = 0;
    std::string placeholder;
    std::string accessibleLabel;
    std::uint32_t labelledBy = 0;
    int headingLevel = 0;
    bool region = false;
    bool live = false;
    bool interactable = true;
    std::string mediaPath;  // as the component gave it, checked or not, and its address
    std::string mediaPathUrl;
    std::string mediaUrl;
    bool mediaPlaying = false;
    bool mediaLooping = false;
    float mediaVolume = 1.0f;
    std::uint32_t mediaSeeks = 0;
    std::uint32_t stripBar = 0;  // a strip's scrollbar, as the page was told
    ChartDrawing chart;          // as the page was told
  };

  static bool Mirrored(const Object& object);
  static Parts PartsOf(const Object& object);
  static bool Interactable(const Parts& parts, bool& hasControl);
  static Colour DisplayColour(Colour colour);

  // Makes the element of object (its ancestors' first) and of everything below it, or, when
  // the budget is spent, queues what it could not make.
  void Ensure(Object& object);
  bool OutOfBudget();
  // Whether this sync makes and removes nothing: a frame whose own work spent its time (a scene
  // load) leaves the page's big change to a frame of its own; never two such frames in a row,
  // so a slow phone's page is still built.
  bool Resting();
  void Defer(Object& object, bool hidden);
  // Whether object or one of its ancestors waits in the queue, to be made with it.
  bool Awaits(const Object& object) const;
  void MakeQueued();
  void CreateElement(Object& object, Element& element);
  void Update(Object& object, Element& element, std::uint32_t changes);
  // Sends the widget state that differs from element's (all of it when force).
  void PushWidgets(const Object& object, Element& element, bool force);
  static WebMedia* MediaOf(const Parts& parts);
  void PushMedia(const Object& object, const WebMedia& media, Element& element, bool force);
  void PushStrip(const Object& object, const ScrollStrip& strip, Element& element, bool force);
  void PushChart(const Object& object, const LineChart& chart, Element& element, bool force);
  void PushAccessible(const Object& object, const Accessible& accessible, Element& element,
                      bool force);
  void Reorder(const Object& object);
  // Drops the elements of destroyed objects.
  void Sweep();
  // A UI event that runs with the live element and object of id, if both are still there.
  template <class Action>
  void Post(std::uint32_t id, Action action);

  Engine& engine_;
  DomSink& sink_;
  std::unordered_map<std::uint32_t, Element> elements_;
  // Kept from frame to frame so a sync allocates nothing when nothing is made or removed.
  std::vector<Engine::ChangedObject> changed_;
  std::vector<std::uint32_t> reorder_;
  // Objects whose elements wait for a later sync, in the order they are to be made: the
  // hidden ones only once no shown one waits.
  struct Queued {
    std::uint32_t id;
    Ref<Object> object;
  };
  std::deque<Queued> pending_;
  std::deque<Queued> pendingHidden_;
  std::unordered_set<std::uint32_t> pendingIds_;
  const BuildBudget* budget_ = nullptr;  // during a budgeted sync
  bool madeOne_ = false;                 // an element was made in this sync
  bool restDecided_ = false;             // whether this sync rests is known
  bool resting_ = false;
  bool restedLast_ = false;    // the last sync rested
  bool sceneWaits_ = false;    // a new scene whose changes the last sync left in the engine
  bool sweepWaiting_ = false;  // objects went whose elements are still there
  int quietEvery_ = 1;
  int quietWaited_ = 0;  // syncs that waited since the last that wrote
  bool wrote_ = false;   // a sync has written
  bool heard_ = false;   // the player tapped, typed or dragged on the page since then
  std::uint32_t wroteSceneLoads_ = 0;
};

}  // namespace larivex
