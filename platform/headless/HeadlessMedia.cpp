/*
 * Simulates playback as arithmetic on a position: Load looks up a length, Advance first turns
 * loading into prepared and later moves the position, and TakeEvents hands over what happened. All
 * media share two static containers, the length table read at load time and the list of live
 * objects, through which SetLength reaches media that have already taken their length.
 */
#include "platform/headless/HeadlessMedia.h"

#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace larivex {

namespace {

std::map<std::string, double, std::less<>>& Lengths() {
  static std::map<std::string, double, std::less<>> lengths;
  return lengths;
}

// Every medium alive, so a new length reaches the ones already loaded.
std::vector<HeadlessMedia*>& Live() {
  static std::vector<HeadlessMedia*> live;
  return live;
}

std::int64_t CurrentFrame() {
  const Engine* engine = Engine::Current();
  return engine != nullptr ? engine->frameCount() : 0;
}

}  // namespace

HeadlessMedia::HeadlessMedia(MediaKind kind) : kind_(kind) {
  Live().push_back(this);
}

HeadlessMedia::~HeadlessMedia() {
  std::erase(Live(), this);
}

void HeadlessMedia::SetLength(std::string path, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) return;
  for (HeadlessMedia* media : Live())
    if ((media->loading_ || media->prepared_) && media->path_ == path) media->Resize(seconds);
  // Moved last, because the loop above still compares path with each medium.
  Lengths()[std::move(path)] = seconds;
}

void HeadlessMedia::Resize(double seconds) {
  length_ = seconds;
  position_ = std::fmin(position_, length_);
}

void HeadlessMedia::ClearLengths() {
  Lengths().clear();
}

double HeadlessMedia::LengthOf(std::string_view path, MediaKind kind) {
  const auto found = Lengths().find(path);
  if (found != Lengths().end()) return found->second;
  return kind == MediaKind::kVideo ? kDefaultVideoSeconds : kDefaultAudioSeconds;
}

void HeadlessMedia::Load(const std::string& path) {
  loading_ = !path.empty();
  path_ = path;
  // Advance prepares the medium only in a later frame than this one: loaded in frame 10, it is
  // ready in frame 11 at the earliest.
  loadFrame_ = CurrentFrame();
  prepared_ = false;
  playing_ = false;
  position_ = 0.0;
  length_ = loading_ ? LengthOf(path, kind_) : 0.0;
  // What the medium before had to say no longer matters.
  events_.clear();
}

void HeadlessMedia::Play() {
  if (!loading_ && !prepared_) return;
  if (position_ >= length_) position_ = 0.0;
  playing_ = true;
}

void HeadlessMedia::Seek(double seconds) {
  if (std::isnan(seconds)) return;
  position_ = prepared_ ? std::fmax(0.0, std::fmin(seconds, length_)) : 0.0;
}

void HeadlessMedia::Advance(double dt) {
  if (loading_ && CurrentFrame() > loadFrame_) {
    loading_ = false;
    prepared_ = true;
    events_.push_back(MediaEvent::kPrepared);
    return;  // its first picture shows at 0
  }
  // Written as a negation so that a NaN dt is refused too.
  if (!prepared_ || !playing_ || !(dt > 0.0)) return;
  position_ += dt;
  if (position_ < length_) return;
  // A video of no length cannot loop: it would end again every frame.
  if (looping_ && length_ > 0.0) {
    // At length 2, position 1.9 and dt 0.3 give 2.2, which wraps to 0.2. A dt spanning several
    // loops still reports one end.
    position_ = std::fmod(position_, length_);
  } else {
    position_ = length_;
    playing_ = false;
  }
  events_.push_back(MediaEvent::kEnded);
}

std::vector<MediaEvent> HeadlessMedia::TakeEvents() {
  std::vector<MediaEvent> taken;
  taken.swap(events_);
  return taken;
}

}  // namespace larivex
