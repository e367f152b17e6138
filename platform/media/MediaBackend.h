// What really plays one video or one sound for a VideoPlayer or an AudioSource: a page's
// <video> or <audio> element, or the deterministic clock of the headless back end. The
// component says what it wants; the back end carries it out and keeps what happened as events
// the component takes during its own Update, so every media event reaches the game inside a
// frame and a destroyed component, which owns its back end, can never hear from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace larivex {

enum class MediaKind { kVideo, kAudio };

enum class MediaEvent {
  kPrepared,  // the medium can play; its length is known from now on
  kEnded,     // playback reached the end (when looping, it goes on from the start)
  kFailed,    // the medium cannot be loaded or played
};

class MediaBackend {
 public:
  virtual ~MediaBackend() = default;

  // Starts loading a medium by its content path, dropping the one before; empty for none.
  virtual void Load(const std::string& path) = 0;
  // From the current position (at the end, from the start), as soon as the medium is prepared.
  virtual void Play() = 0;
  virtual void Pause() = 0;
  // Seconds, within 0..length.
  virtual void Seek(double seconds) = 0;
  virtual void SetLooping(bool looping) = 0;
  // 0 (silent) .. 1 (full).
  virtual void SetVolume(float volume) = 0;
  // Once a frame while its component is live: moves the back end's own clock, if it keeps one.
  virtual void Advance(double dt) = 0;

  virtual bool playing() const = 0;
  virtual double position() const = 0;  // seconds
  virtual double length() const = 0;    // seconds; 0 until prepared
  // What happened since the last call, oldest first.
  virtual std::vector<MediaEvent> TakeEvents() = 0;

  using Maker = std::unique_ptr<MediaBackend> (*)(MediaKind kind);
  // A back end for a new component, from the installed platform's maker; without one, a
  // medium that fails to load, so a player shows its empty state.
  static std::unique_ptr<MediaBackend> Make(MediaKind kind);
};

}  // namespace larivex
