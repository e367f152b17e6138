#include "platform/web/WebMedia.h"

#include <cmath>

namespace larivex {

namespace {

double Seconds(double value) {
  return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

}  // namespace

std::unique_ptr<MediaBackend> WebMedia::Make(MediaKind) {
  return std::make_unique<WebMedia>();
}

void WebMedia::Load(const std::string& path) {
  path_ = path;
  prepared_ = false;
  playing_ = false;
  position_ = 0.0;
  length_ = 0.0;
  events_.clear();
}

void WebMedia::Play() {
  if (path_.empty()) return;
  // The element starts over by itself after the end; say so at once.
  if (prepared_ && position_ >= length_) position_ = 0.0;
  playing_ = true;
}

void WebMedia::Seek(double seconds) {
  if (std::isnan(seconds)) return;
  position_ = prepared_ ? std::fmax(0.0, std::fmin(seconds, length_)) : 0.0;
  ++seeks_;
}

void WebMedia::PagePrepared(double lengthSeconds) {
  // An element reports each load once; a second report (a reload by the browser) changes nothing.
  if (prepared_ || path_.empty()) return;
  prepared_ = true;
  length_ = Seconds(lengthSeconds);
  events_.push_back(MediaEvent::kPrepared);
}

void WebMedia::PageTime(double seconds, std::uint32_t seek) {
  if (!prepared_ || seek != seeks_) return;
  position_ = std::fmin(Seconds(seconds), length_);
}

void WebMedia::PageEnded(std::uint32_t seek) {
  if (!prepared_ || seek != seeks_) return;
  if (looping_ && length_ > 0.0) {
    position_ = 0.0;  // the page went on from the start
  } else {
    position_ = length_;
    playing_ = false;
  }
  events_.push_back(MediaEvent::kEnded);
}

void WebMedia::PageFailed() {
  if (path_.empty()) return;
  prepared_ = false;
  playing_ = false;
  events_.push_back(MediaEvent::kFailed);
}

std::vector<MediaEvent> WebMedia::TakeEvents() {
  std::vector<MediaEvent> taken;
  taken.swap(events_);
  return taken;
}

}  // namespace larivex
