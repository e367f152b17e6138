// A video on the screen, such as a lesson clip from the content folder, that the game
// prepares, plays, pauses, stops and seeks. How the video really runs is its MediaBackend's
// business (the page's <video> element, or the headless clock); the player keeps what was
// asked, so isPlaying reads the request right after the call, and raises its events during its
// own Update. On the web it shows inside the object's element, so it belongs in the Canvas tree.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/media/MediaBackend.h"

namespace larivex {

class VideoPlayer : public Component {
  LARIVEX_COMPONENT(VideoPlayer)

 public:
  std::string url;           // content-relative path of the video ("videos/gula-darah.mp4")
  bool playOnAwake = false;  // play whenever the player becomes live
  bool isLooping = false;    // at the end go on from the start instead of stopping

  Event<VideoPlayer&> prepareCompleted;  // the video can play; length() holds from now on
  Event<VideoPlayer&> loopPointReached;  // playback reached the end (at every end, when looping)

  VideoPlayer();
  VideoPlayer(const VideoPlayer& other);  // the settings and listeners, not the playback
  ~VideoPlayer() override;

  // Starts loading url (again only if url changed); prepareCompleted follows in a later frame.
  void Prepare();
  // Prepares first when needed and starts once prepared; from the start after the end.
  void Play();
  void Pause();
  // Stops and rewinds to 0.
  void Stop();

  bool isPrepared() const { return prepared_; }
  // What was last asked, right after the call; false after the end of a video that does not
  // loop, after a failure and after the player stops being live.
  bool isPlaying() const { return playing_; }
  double time() const;           // seconds
  void SetTime(double seconds);  // seeks, clamped to 0..length(); NaN is ignored
  double length() const;         // seconds; 0 until prepared

  // The back end that plays the video, for the back end that shows it.
  MediaBackend* backend() const { return backend_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(float dt) override;

 private:
  // A back end that shows the player mirrors it after the frame.
  void Changed();

  std::unique_ptr<MediaBackend> backend_;
  std::string loadedUrl_;
  bool loading_ = false;  // asked to prepare, not yet prepared
  bool prepared_ = false;
  bool playing_ = false;
  float sentVolume_ = 1.0f;  // the game's volume as the back end was last told it
  bool looping_ = false;     // what the back end was told
};

}  // namespace larivex
