#include "platform/web/DomMirror.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets/ContentPath.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollStrip.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UiRoot.h"
#include "platform/web/WebMedia.h"

namespace larivex {

namespace {

// A bar's fill moves on the page in steps of this share of its range: at most a device pixel on
// a phone's bars (200 CSS pixels at device scale 3), and every write makes the page restyle.
// The page rounds the fraction to a thousandth.
constexpr float kBarStep = 0.002f;

// The page medium of an object: its video player's, else its audio source's.
WebMedia* MediaOfObject(const Object& object) {
  MediaBackend* backend = nullptr;
  if (const auto* video = object.GetComponent<VideoPlayer>()) {
    backend = video->backend();
  } else if (const auto* audio = object.GetComponent<AudioSource>()) {
    backend = audio->backend();
  }
  return dynamic_cast<WebMedia*>(backend);
}

// Whether a bar's new value shows differently from the one the page has: a step smaller than
// the page draws waits until the steps add up to one it does. The range's ends, and a value
// leaving or becoming NaN, always arrive.
bool BarMoved(float sent, float value, float minValue, float maxValue) {
  if (value == sent) return false;
  if (std::isnan(value) || std::isnan(sent)) return !(std::isnan(value) && std::isnan(sent));
  const float span = maxValue - minValue;
  if (!(span > 0.0f) || !std::isfinite(span) || value <= minValue || value >= maxValue) return true;
  return std::fabs(value - sent) >= span * kBarStep;
}

// A pulse scales an element a little every frame; the page hears of it once the scale has moved
// by this much (under half a device pixel of a 40-pixel icon at device scale 3). A scale
// reaching 1 or 0, or leaving or becoming NaN, always arrives.
constexpr float kScaleStep = 0.004f;

bool ScaleMoved(Vec3 sent, Vec3 scale) {
  const float pairs[2][2] = {{sent.x, scale.x}, {sent.y, scale.y}};
  bool moved = false;
  for (const auto& [was, now] : pairs) {
    if (was == now || (std::isnan(was) && std::isnan(now))) continue;
    if (std::isnan(was) || std::isnan(now) || now == 1.0f || now == 0.0f) return true;
    moved = moved || std::fabs(now - was) >= kScaleStep;
  }
  return moved;
}

const std::string kNoText;

// Whether two display colours look the same on the page, which writes each channel in 256
// steps and the alpha in thousandths: an icon whose colour eases a little every frame is
// restyled only when it shows differently.
bool SameOnPage(const Colour& a, const Colour& b) {
  const auto step = [](float channel, double steps) {
    return std::floor(static_cast<double>(channel) * steps + 0.5);
  };
  return step(a.r, 255.0) == step(b.r, 255.0) && step(a.g, 255.0) == step(b.g, 255.0) &&
         step(a.b, 255.0) == step(b.b, 255.0) && step(a.a, 1000.0) == step(b.a, 1000.0);
}

}  // namespace

DomMirror::DomMirror(Engine& engine, DomSink& sink) : engine_(engine), sink_(sink) {}

std::string DomMirror::SpriteUrl(std::string_view sprite) {
  if (!IsContentPath(sprite)) return {};
  return "content/" + std::string(sprite);
}

float DomMirror::DisplayChannel(float channel) {
  if (std::isnan(channel) || channel < 0.0f) return 0.0f;
  return channel > 1.0f ? 1.0f : channel;
}

Colour DomMirror::DisplayColour(Colour colour) {
  return Colour{DisplayChannel(colour.r), DisplayChannel(colour.g), DisplayChannel(colour.b),
                DisplayChannel(colour.a)};
}

bool DomMirror::Mirrored(const Object& object) {
  for (const Object* at = &object; at != nullptr; at = at->parent()) {
    if (at->isTemplate()) return false;
    if (at->GetComponent<UiRoot>() != nullptr) return true;
  }
  return false;
}

DomMirror::Parts DomMirror::PartsOf(const Object& object) {
  Parts parts;
  parts.componentCount = object.components().size();
  for (const auto& component : object.components()) {
    const Component* c = component.get();
    // The first of each kind, as GetComponent finds it; every one of them counts as a widget.
    const auto first = [c](auto& slot) {
      using Kind =
          std::remove_const_t<std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>>;
      const auto* found = dynamic_cast<const Kind*>(c);
      if (found != nullptr && slot == nullptr) slot = found;
      return found != nullptr;
    };
    if (first(parts.text)) parts.widgets |= kWidgetText;
    if (first(parts.image)) parts.widgets |= kWidgetImage;
    if (first(parts.slider)) parts.widgets |= kWidgetSlider;
    if (first(parts.button)) parts.widgets |= kWidgetButton;
    if (first(parts.scrollbar)) parts.widgets |= kWidgetScrollbar;
    if (first(parts.input)) parts.widgets |= kWidgetInput;
    if (first(parts.video)) parts.widgets |= kWidgetVideo;
    if (first(parts.audio)) parts.widgets |= kWidgetAudio;
    if (first(parts.chart)) parts.widgets |= kWidgetChart;
    first(parts.typewriter);
    first(parts.strip);
    first(parts.accessible);
    if (const auto* panel = dynamic_cast<const Panel*>(c)) {
      parts.widgets |= kWidgetPanel;
      if (panel->collapsible) parts.widgets |= kWidgetCollapsible;
    }
  }
  return parts;
}

// The control a player works on an element, when it has more than one kind of widget.
bool DomMirror::Interactable(const Parts& parts, bool& hasControl) {
  hasControl = true;
  if (parts.button != nullptr) return parts.button->enabled() && parts.button->interactable();
  if (parts.input != nullptr) return parts.input->enabled() && parts.input->interactable();
  if (parts.slider != nullptr) return parts.slider->enabled() && parts.slider->interactable();
  if (parts.scrollbar != nullptr)
    return parts.scrollbar->enabled() && parts.scrollbar->interactable();
  hasControl = false;
  return false;
}

WebMedia* DomMirror::MediaOf(const Parts& parts) {
  MediaBackend* backend = nullptr;
  if (parts.video != nullptr) {
    backend = parts.video->backend();
  } else if (parts.audio != nullptr) {
    backend = parts.audio->backend();
  } else {
    return nullptr;
  }
  return dynamic_cast<WebMedia*>(backend);
}

void DomMirror::Sync(const BuildBudget& budget) {
  if (quietEvery_ > 1 && wrote_ && !heard_ && !Building() &&
      engine_.sceneLoads() == wroteSceneLoads_ && ++quietWaited_ < quietEvery_)
    return;
  // A new scene's first frame has spent its time on the scene's first Updates: its sync then
  // leaves every change in the engine, instead of queueing each of the scene's objects only to
  // make them next frame. The next sync does the whole of it.
  if (budget && !restedLast_ && engine_.sceneLoads() != wroteSceneLoads_ && budget()) {
    restedLast_ = true;
    sceneWaits_ = true;
    return;
  }
  sceneWaits_ = false;
  wrote_ = true;
  quietWaited_ = 0;
  heard_ = false;
  wroteSceneLoads_ = engine_.sceneLoads();
  budget_ = budget ? &budget : nullptr;
  restDecided_ = false;
  resting_ = false;
  madeOne_ = false;
  if (!engine_.TakeRemovedObjects().empty()) sweepWaiting_ = true;
  if (sweepWaiting_ && !Resting()) {
    Sweep();
    sweepWaiting_ = false;
  }
  reorder_.clear();
  MakeQueued();
  engine_.TakeChangedObjects(changed_);
  for (const Engine::ChangedObject& change : changed_) {
    Object* object = change.object.get();
    if (object == nullptr) continue;
    const auto found = elements_.find(object->id());
    // An object with an element stays mirrored: objects keep their parents and a UI root
    // stays on its object.
    const bool known = found != elements_.end() && found->second.object.get() == object;
    if (!known && !Mirrored(*object)) {
      if ((change.changes & kChangeCreated) != 0 && MediaOfObject(*object) != nullptr)
        Log::Error("web: " + object->Path() +
                   " has a VideoPlayer or AudioSource outside any UI root, where the page "
                   "has no element to play it; move it under an object with a UiRoot");
      continue;
    }
    if (found == elements_.end()) {
      if (!Awaits(*object)) Ensure(*object);
    } else {
      Update(*object, found->second, change.changes);
    }
    if ((change.changes & kChangeChildren) != 0) reorder_.push_back(object->id());
  }
  changed_.clear();
  std::sort(reorder_.begin(), reorder_.end());
  reorder_.erase(std::unique(reorder_.begin(), reorder_.end()), reorder_.end());
  for (const std::uint32_t id : reorder_) {
    const auto found = elements_.find(id);
    if (found != elements_.end() && found->second.object) Reorder(*found->second.object);
  }
  restedLast_ = resting_;
  budget_ = nullptr;
}

bool DomMirror::Resting() {
  // Asked only once there is something to make or remove: a frame with nothing to build
  // reads no clock for it.
  if (!restDecided_) {
    restDecided_ = true;
    resting_ = budget_ != nullptr && !restedLast_ && (*budget_)();
  }
  return resting_;
}

void DomMirror::MakeQueued() {
  while (!pending_.empty() || !pendingHidden_.empty()) {
    std::deque<Queued>& queue = pending_.empty() ? pendingHidden_ : pending_;
    if (queue.front().object && OutOfBudget()) return;
    const Queued next = std::move(queue.front());
    queue.pop_front();
    pendingIds_.erase(next.id);
    Object* object = next.object.get();
    if (object == nullptr || elements_.count(object->id()) != 0) continue;
    Ensure(*object);
    // Siblings made in the meantime came before it on the page.
    const auto made = elements_.find(object->id());
    if (made != elements_.end() && made->second.parentId != 0)
      reorder_.push_back(made->second.parentId);
  }
}

bool DomMirror::OutOfBudget() {
  if (budget_ == nullptr) return false;
  // A resting sync makes nothing; otherwise the first element is made whatever the budget says.
  return madeOne_ ? (*budget_)() : Resting();
}

void DomMirror::Defer(Object& object, bool hidden) {
  if (pendingIds_.insert(object.id()).second)
    (hidden ? pendingHidden_ : pending_).push_back({object.id(), &object});
}

bool DomMirror::Awaits(const Object& object) const {
  if (pendingIds_.empty()) return false;
  for (const Object* at = &object; at != nullptr; at = at->parent())
    if (pendingIds_.count(at->id()) != 0) return true;
  return false;
}

void DomMirror::Sweep() {
  for (const auto& [id, element] : elements_) {
    if (element.object) continue;
    // Only the top of a removed subtree: the page drops what is inside it.
    const auto parent = elements_.find(element.parentId);
    if (parent == elements_.end() || parent->second.object) sink_.Remove(id);
  }
  std::erase_if(elements_, [](const auto& entry) { return !entry.second.object; });
}

void DomMirror::Ensure(Object& object) {
  if (elements_.count(object.id()) != 0) return;
  // The element of a UI root whose parent is no UI goes at the top of the page.
  Object* parent = object.parent();
  if (parent != nullptr && !Mirrored(*parent)) parent = nullptr;
  if (parent != nullptr && elements_.count(parent->id()) == 0) {
    Ensure(*parent);  // makes object's element too, as part of parent's subtree
    if (elements_.count(object.id()) != 0) return;
  }
  if (OutOfBudget()) {
    Defer(object, false);
    return;
  }
  Element& element = elements_[object.id()];
  element.object = &object;
  element.parentId = parent != nullptr ? parent->id() : 0;
  CreateElement(object, element);
  madeOne_ = true;
  for (const auto& child : object.children()) {
    // What cannot be seen yet waits until what can is on the page.
    if (budget_ != nullptr && !child->activeSelf()) {
      Defer(*child, true);
    } else {
      Ensure(*child);
    }
  }
}

void DomMirror::CreateElement(Object& object, Element& element) {
  element.parts = PartsOf(object);
  element.widgets = element.parts.widgets;
  sink_.Create(object.id(), element.parentId, element.widgets, object.Path());
  element.shown = object.activeSelf();
  if (!element.shown) sink_.SetShown(object.id(), false);
  element.scale = object.localScale();
  if (!(element.scale == Vec3{1.0f, 1.0f, 1.0f}))
    sink_.SetScale(object.id(), element.scale.x, element.scale.y);
  element.styleClass = object.styleClass();
  if (!element.styleClass.empty()) sink_.SetStyleClass(object.id(), element.styleClass);
  PushWidgets(object, element, true);
}

void DomMirror::Update(Object& object, Element& element, std::uint32_t changes) {
  const std::uint32_t id = object.id();
  if ((changes & kChangeShown) != 0 && object.activeSelf() != element.shown) {
    element.shown = object.activeSelf();
    sink_.SetShown(id, element.shown);
  }
  if ((changes & kChangeScale) != 0 && ScaleMoved(element.scale, object.localScale())) {
    element.scale = object.localScale();
    sink_.SetScale(id, element.scale.x, element.scale.y);
  }
  if ((changes & kChangeStyle) != 0 && object.styleClass() != element.styleClass) {
    element.styleClass = object.styleClass();
    sink_.SetStyleClass(id, element.styleClass);
  }
  if ((changes & (kChangeWidget | kChangeCreated)) != 0) {
    // Components are only ever added: the same count is the same components.
    if (object.components().size() != element.parts.componentCount) {
      const Parts parts = PartsOf(object);
      if (parts.widgets != element.widgets) {
        // A widget was added: the element changes kind, so it is made again.
        CreateElement(object, element);
        return;
      }
      element.parts = parts;
    }
    PushWidgets(object, element, false);
  }
}

void DomMirror::PushWidgets(const Object& object, Element& element, bool force) {
  const std::uint32_t id = object.id();
  const Parts& parts = element.parts;
  if (const Text* text = parts.text) {
    const std::string& shown = text->enabled() ? text->text() : kNoText;
    if (force || shown != element.text) {
      element.text = shown;
      sink_.SetText(id, shown);
    }
    // Only the length crosses per letter: the page lays the whole text out once.
    const int visible = parts.typewriter != nullptr ? parts.typewriter->pageVisibleLength() : -1;
    // A new element shows all of its text until told otherwise.
    if (force ? visible >= 0 : visible != element.visibleLength)
      sink_.SetVisibleLength(id, visible);
    element.visibleLength = visible;
    const Colour colour = DisplayColour(text->colour());
    if (force || !SameOnPage(colour, element.textColour)) {
      element.textColour = colour;
      sink_.SetTextColour(id, colour);
    }
  }
  const bool bar = parts.slider != nullptr || parts.scrollbar != nullptr;
  if (const Image* image = parts.image; image != nullptr && bar) {
    // On a bar the image is its fill: its colour paints the filled part, not the element.
    const Colour colour =
        image->enabled() ? DisplayColour(image->colour()) : Colour{0.0f, 0.0f, 0.0f, 0.0f};
    if (force || !SameOnPage(colour, element.fillColour)) {
      element.fillColour = colour;
      sink_.SetFillColour(id, colour);
    }
  } else if (image != nullptr) {
    if (force || image->sprite() != element.imageSprite) {
      element.imageSprite = image->sprite();
      element.spriteUrl = SpriteUrl(element.imageSprite);
    }
    const bool on = image->enabled();
    const std::string& url = on ? element.spriteUrl : kNoText;
    const Colour colour = on ? DisplayColour(image->colour()) : Colour{0.0f, 0.0f, 0.0f, 0.0f};
    if (force || url != element.imageUrl || !SameOnPage(colour, element.imageColour)) {
      if (url.empty() && !image->sprite().empty() && on)
        Log::Error("web: picture path '" + image->sprite() + "' of " + object.Path() +
                   " is not a plain path inside the content folder; not shown");
      element.imageUrl = url;
      element.imageColour = colour;
      sink_.SetImage(id, url, colour);
    }
  }
  float minValue = 0.0f, maxValue = 1.0f, value = 0.0f;
  if (parts.slider != nullptr) {
    minValue = parts.slider->minValue;
    maxValue = parts.slider->maxValue;
    value = parts.slider->value();
  } else if (parts.scrollbar != nullptr) {
    value = parts.scrollbar->value();
  }
  if (bar && (force || minValue != element.minValue || maxValue != element.maxValue ||
              BarMoved(element.value, value, minValue, maxValue))) {
    element.minValue = minValue;
    element.maxValue = maxValue;
    element.value = value;
    sink_.SetValue(id, minValue, maxValue, value);
  }
  if (const InputField* input = parts.input) {
    if (force || input->text() != element.inputText ||
        input->characterLimit != element.characterLimit) {
      element.inputText = input->text();
      element.characterLimit = input->characterLimit;
      sink_.SetInputText(id, element.inputText, element.characterLimit);
    }
    if (force ? !input->placeholder.empty() : input->placeholder != element.placeholder)
      sink_.SetPlaceholder(id, input->placeholder);
    element.placeholder = input->placeholder;
  }
  if (parts.accessible != nullptr) PushAccessible(object, *parts.accessible, element, force);
  if (const WebMedia* media = MediaOf(parts)) PushMedia(object, *media, element, force);
  if (parts.strip != nullptr) PushStrip(object, *parts.strip, element, force);
  if (parts.chart != nullptr) PushChart(object, *parts.chart, element, force);
  bool hasControl = false;
  const bool interactable = Interactable(parts, hasControl);
  if (hasControl && (force || interactable != element.interactable)) {
    element.interactable = interactable;
    sink_.SetInteractable(id, interactable);
  }
}

void DomMirror::PushMedia(const Object& object, const WebMedia& media, Element& element,
                          bool force) {
  const std::uint32_t id = object.id();
  if (media.path() != element.mediaPath) {
    element.mediaPath = media.path();
    element.mediaPathUrl = element.mediaPath.empty() ? std::string() : SpriteUrl(media.path());
    if (element.mediaPathUrl.empty() && !media.path().empty())
      Log::Error("web: media path '" + media.path() + "' of " + object.Path() +
                 " is not a plain path inside the content folder; not played");
  }
  const std::string& url = element.mediaPathUrl;
  const bool playing = media.playing() && !url.empty();
  const float volume = DisplayChannel(media.volume());
  if (force || url != element.mediaUrl || playing != element.mediaPlaying ||
      media.looping() != element.mediaLooping || volume != element.mediaVolume) {
    element.mediaUrl = url;
    element.mediaPlaying = playing;
    element.mediaLooping = media.looping();
    element.mediaVolume = volume;
    sink_.SetMedia(id, url, playing, element.mediaLooping, volume);
  }
  // A new element starts at 0 and knows no seek number: it gets both when they matter.
  const bool seek =
      force ? media.seeks() != 0 || media.position() > 0.0 : media.seeks() != element.mediaSeeks;
  if (seek) {
    element.mediaSeeks = media.seeks();
    sink_.SeekMedia(id, media.position(), media.seeks());
  }
}

void DomMirror::PushStrip(const Object& object, const ScrollStrip& strip, Element& element,
                          bool force) {
  std::uint32_t barId = 0;
  if (strip.scrollbar) {
    const Object& bar = strip.scrollbar->object();
    if (Mirrored(bar)) {
      barId = bar.id();
    } else if (force) {
      Log::Error("web: the scrollbar " + bar.Path() + " of the strip " + object.Path() +
                 " is outside any UI root, where the page has no element to swipe with; move "
                 "it under an object with a UiRoot");
    }
  }
  // A new element starts bound to none; the page finds the scrollbar's element by its id
  // whenever it is there.
  if (force || barId != element.stripBar) {
    element.stripBar = barId;
    sink_.BindStrip(object.id(), barId);
  }
}

void DomMirror::PushChart(const Object& object, const LineChart& chart, Element& element,
                          bool force) {
  if (!force && chart.drawing() == element.chart) return;
  element.chart = chart.drawing();
  sink_.SetChart(object.id(), element.chart);
}

void DomMirror::PushAccessible(const Object& object, const Accessible& accessible, Element& element,
                               bool force) {
  std::uint32_t labelledBy = 0;
  if (accessible.labelledBy) {
    const Object& label = accessible.labelledBy->object();
    // Named by an element the page has: any other would name it by nothing.
    if (Mirrored(label)) {
      labelledBy = label.id();
    } else if (force) {
      Log::Error("web: the label " + label.Path() + " of " + object.Path() +
                 " is outside any UI root, where the page has no element to name it by");
    }
  }
  const int level =
      accessible.headingLevel >= 1 && accessible.headingLevel <= 6 ? accessible.headingLevel : 0;
  if (!force && accessible.label == element.accessibleLabel && labelledBy == element.labelledBy &&
      level == element.headingLevel && accessible.region == element.region &&
      accessible.live == element.live)
    return;
  element.accessibleLabel = accessible.label;
  element.labelledBy = labelledBy;
  element.headingLevel = level;
  element.region = accessible.region;
  element.live = accessible.live;
  sink_.SetAccessible(object.id(), element.accessibleLabel, labelledBy, level, element.region,
                      element.live);
}

void DomMirror::Reorder(const Object& object) {
  std::vector<std::uint32_t> ids;
  ids.reserve(object.children().size());
  for (const auto& child : object.children())
    if (elements_.count(child->id()) != 0) ids.push_back(child->id());
  sink_.Order(object.id(), ids);
}

template <class Action>
void DomMirror::Post(std::uint32_t id, Action action) {
  const auto found = elements_.find(id);
  if (found == elements_.end() || !found->second.object) return;
  Ref<Object> ref = found->second.object;
  engine_.PostUiEvent([this, id, ref, action = std::move(action)]() mutable {
    if (!ref) return;
    const auto element = elements_.find(id);
    if (element == elements_.end()) return;
    action(*ref, element->second);
  });
}

void DomMirror::Click(std::uint32_t id) {
  heard_ = true;
  Post(id, [](Object& object, Element&) {
    if (auto* button = object.GetComponent<Button>()) button->Click();
  });
}

void DomMirror::TypeText(std::uint32_t id, std::string text) {
  heard_ = true;
  Post(id, [text = std::move(text)](Object& object, Element& element) {
    auto* input = object.GetComponent<InputField>();
    if (input == nullptr) return;
    input->UserSetText(text);
    // The page shows what was typed; when the field kept something else (cut to its limit,
    // or refused) the next sync puts the field's own text back.
    element.inputText = text;
    if (input->text() != text) object.MarkChanged(kChangeWidget);
  });
}

void DomMirror::Submit(std::uint32_t id) {
  heard_ = true;
  Post(id, [](Object& object, Element&) {
    if (auto* input = object.GetComponent<InputField>()) input->UserSubmit();
  });
}

void DomMirror::SlideValue(std::uint32_t id, float value) {
  heard_ = true;
  Post(id, [value](Object& object, Element& element) {
    float kept = 0.0f;
    if (auto* slider = object.GetComponent<Slider>()) {
      slider->UserSetValue(value);
      kept = slider->value();
    } else if (auto* bar = object.GetComponent<Scrollbar>()) {
      bar->UserSetValue(value);
      kept = bar->value();
    } else {
      return;
    }
    element.value = value;
    if (kept != value) object.MarkChanged(kChangeWidget);
  });
}

void DomMirror::SlidePointer(std::uint32_t id, bool down) {
  heard_ = true;
  Post(id, [down](Object& object, Element&) {
    auto* slider = object.GetComponent<Slider>();
    if (slider == nullptr) return;
    if (down) {
      slider->PointerDown();
    } else {
      slider->PointerUp();
    }
  });
}

void DomMirror::MediaReport(std::uint32_t id, int kind, double seconds, std::uint32_t seek) {
  if (kind < 0 || kind >= kMediaReportCount) return;
  // A playing medium reports every frame: its element's parts find it without a search.
  Post(id, [kind, seconds, seek](Object&, Element& element) {
    WebMedia* media = MediaOf(element.parts);
    if (media == nullptr) return;
    switch (static_cast<MediaReportKind>(kind)) {
      case kMediaPrepared:
        media->PagePrepared(seconds);
        break;
      case kMediaTime:
        media->PageTime(seconds, seek);
        break;
      case kMediaEnded:
        media->PageEnded(seek);
        break;
      case kMediaFailed:
        media->PageFailed();
        break;
    }
  });
}

}  // namespace larivex
