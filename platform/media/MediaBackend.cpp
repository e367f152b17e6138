/*
 * Chooses the back end for a new player: the installed platform's own, or a stand-by that plays
 * nothing and reports a failure for each path it is asked to load.
 */
#include "platform/media/MediaBackend.h"

#include <utility>

#include "platform/platform.h"

namespace larivex {
namespace {

// Plays nothing: every medium it is given fails, which the players report and show as empty.
class NoMedia : public MediaBackend {
 public:
  void Load(const std::string& path) override {
    // Queued rather than reported here, so the player learns of it in its next Update. An empty
    // path is no failure.
    if (!path.empty()) events_.push_back(MediaEvent::kFailed);
  }
  void Play() override {}
  void Pause() override {}
  void Seek(double) override {}
  void SetLooping(bool) override {}
  void SetVolume(float) override {}
  void Advance(double) override {}
  bool playing() const override { return false; }
  double position() const override { return 0.0; }
  double length() const override { return 0.0; }
  std::vector<MediaEvent> TakeEvents() override { return std::exchange(events_, {}); }

 private:
  std::vector<MediaEvent> events_;
};

}  // namespace

std::unique_ptr<MediaBackend> MediaBackend::Make(MediaKind kind) {
  if (const Maker maker = Platform::Installed().media) {
    // A maker may return null for a kind; the stand-by then serves.
    if (std::unique_ptr<MediaBackend> made = maker(kind)) return made;
  }
  return std::make_unique<NoMedia>();
}

}  // namespace larivex
