// Media without a screen or speakers, for tests, the simulator and the tools: a clock that
// runs exactly as asked. A medium is prepared on the first frame of the running engine after
// the one that loaded it, at position 0; from the next frame on, while playing, its position
// moves by each frame's dt; at its length it stops there, or when looping goes on from the
// start with what was left of the frame. Lengths come from a table by content path, which
// tests and the simulator set; a path not in it lasts the kind's default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/MediaBackend.h"

namespace larivex {

class HeadlessMedia : public MediaBackend {
 public:
  static constexpr double kDefaultVideoSeconds = 60.0;
  static constexpr double kDefaultAudioSeconds = 2.0;

  explicit HeadlessMedia(MediaKind kind);
  HeadlessMedia(const HeadlessMedia&) = delete;
  HeadlessMedia& operator=(const HeadlessMedia&) = delete;
  ~HeadlessMedia() override;

  // How long the medium at path lasts from now on (seconds; a negative or non-finite length
  // is ignored), also for media already loaded from it: a scene prepares its video as it
  // starts, before a script can say how long it is. One past its new end stands at the end.
  static void SetLength(std::string path, double seconds);
  static void ClearLengths();
  static double LengthOf(std::string_view path, MediaKind kind);

  void Load(const std::string& path) override;
  void Play() override;
  void Pause() override { playing_ = false; }
  void Seek(double seconds) override;
  void SetLooping(bool looping) override { looping_ = looping; }
  void SetVolume(float) override {}
  void Advance(double dt) override;

  bool playing() const override { return playing_; }
  double position() const override { return position_; }
  double length() const override { return prepared_ ? length_ : 0.0; }
  std::vector<MediaEvent> TakeEvents() override;

 private:
  void Resize(double seconds);

  MediaKind kind_;
  std::string path_;
  bool loading_ = false;
  std::int64_t loadFrame_ = 0;  // the engine frame in which loading began
  bool prepared_ = false;
  bool playing_ = false;
  bool looping_ = false;
  double position_ = 0.0;
  double length_ = 0.0;
  std::vector<MediaEvent> events_;
};

}  // namespace larivex
