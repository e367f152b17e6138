// A video or a sound played by the page: the element that the DOM mirror makes for the
// component's object plays it, with the browser's own clock. This keeps what the element should
// be doing, which the mirror sends after each frame, and takes what the element reports, which
// the mirror hands on in UI events. Seeks are numbered and the page echoes the last one it
// applied, so a position it read before a newer seek is dropped instead of jumping back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/MediaBackend.h"

namespace larivex {

class WebMedia : public MediaBackend {
 public:
  // The maker the web game installs.
  static std::unique_ptr<MediaBackend> Make(MediaKind kind);

  void Load(const std::string& path) override;
  void Play() override;
  void Pause() override { playing_ = false; }
  void Seek(double seconds) override;
  void SetLooping(bool looping) override { looping_ = looping; }
  void SetVolume(float volume) override { volume_ = volume; }
  void Advance(double) override {}  // the page keeps the clock

  bool playing() const override { return playing_; }
  double position() const override { return position_; }
  double length() const override { return prepared_ ? length_ : 0.0; }
  std::vector<MediaEvent> TakeEvents() override;

  // What the element should be doing.
  const std::string& path() const { return path_; }
  bool looping() const { return looping_; }
  float volume() const { return volume_; }
  std::uint32_t seeks() const { return seeks_; }  // how many seeks were asked so far

  // What the element reported; seek is the number of the last seek it had applied. Lengths and
  // positions that are negative or not finite are read as 0.
  void PagePrepared(double lengthSeconds);
  void PageTime(double seconds, std::uint32_t seek);
  void PageEnded(std::uint32_t seek);
  void PageFailed();

 private:
  std::string path_;
  bool prepared_ = false;
  bool playing_ = false;
  bool looping_ = false;
  float volume_ = 1.0f;
  double position_ = 0.0;
  double length_ = 0.0;
  std::uint32_t seeks_ = 0;
  std::vector<MediaEvent> events_;
};

}  // namespace larivex
