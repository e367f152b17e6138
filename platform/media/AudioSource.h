// A sound the game plays from the content folder, such as a voice line of a dialogue. It holds
// one clip at a time; changing the clip stops the one playing, and playing starts the clip
// from its beginning. How it really sounds is its MediaBackend's business (the page's <audio>
// element, or the headless clock); on the web it lives in the Canvas tree, like the UI.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/media/MediaBackend.h"

namespace larivex {

class AudioSource : public Component {
  LARIVEX_COMPONENT(AudioSource)

 public:
  float volume = 1.0f;  // 0 (silent) .. 1 (full); heard times AudioListener::volume()

  AudioSource();
  AudioSource(const AudioSource& other);  // the settings and the clip, not the playback
  ~AudioSource() override;

  // Content-relative path of the clip ("audio/dialog/budi-01.mp3"); empty for none.
  const std::string& clip() const { return clip_; }
  // Stops what is playing and loads the clip.
  void SetClip(std::string clip);
  // The clip from its beginning (once it is loaded); nothing without a clip.
  void Play();
  void Stop();
  // What was last asked, right after the call; false once the clip has played to its end, after
  // a failure and after the source stops being live.
  bool isPlaying() const { return playing_; }

  // The back end that plays the clip, for the back end that shows it.
  MediaBackend* backend() const { return backend_.get(); }

 protected:
  void OnDisable() override;
  void Update(float dt) override;

 private:
  void Changed();
  // The volume the back end gets: within 0..1, NaN as silent, times the listener's.
  float HeardVolume() const;

  std::unique_ptr<MediaBackend> backend_;
  std::string clip_;
  bool playing_ = false;
  float sentVolume_ = 1.0f;  // what the back end was told
};

}  // namespace larivex
