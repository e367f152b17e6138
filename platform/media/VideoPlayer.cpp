/*
 * Plays the video named by url through a MediaBackend the component owns. Play goes through
 * Prepare, so it can be called before the video is loaded; the back end then starts once it is
 * prepared. Update takes the back end's events, which settle loading_ and prepared_ and call the
 * listeners. A new url takes effect at the next Prepare or Play, while isLooping and the
 * listener's volume are polled in Update and forwarded when they differ from the value last sent.
 */
#include "platform/media/VideoPlayer.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/media/AudioListener.h"

namespace larivex {

const ComponentType& VideoPlayer::StaticType() {
  static const ComponentType type =
      Describe<VideoPlayer>("VideoPlayer")
          .Field("url", &VideoPlayer::url)
          .Field("playOnAwake", &VideoPlayer::playOnAwake)
          .Field("isLooping", &VideoPlayer::isLooping)
          .Property<double>("time", &VideoPlayer::time, &VideoPlayer::SetTime)
          .ReadOnly("prepared", &VideoPlayer::isPrepared, "call Prepare or Play")
          .ReadOnly("playing", &VideoPlayer::isPlaying, "call Play, Pause or Stop")
          .ReadOnly("length", &VideoPlayer::length, "it comes from the video")
          .Operation("Prepare", &VideoPlayer::Prepare)
          .Operation("Play", &VideoPlayer::Play)
          .Operation("Pause", &VideoPlayer::Pause)
          .Operation("Stop", &VideoPlayer::Stop)
          .Operation("SetTime", &VideoPlayer::SetTime);
  return type;
}

VideoPlayer::VideoPlayer() : backend_(MediaBackend::Make(MediaKind::kVideo)) {}

// Loading and playback state is left out: the copy gets its own back end, with nothing loaded into
// it here.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      url(other.url),
      playOnAwake(other.playOnAwake),
      isLooping(other.isLooping),
      prepareCompleted(other.prepareCompleted),
      loopPointReached(other.loopPointReached),
      backend_(MediaBackend::Make(MediaKind::kVideo)) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Changed() {
  object().MarkChanged(kChangeWidget);
}

void VideoPlayer::Prepare() {
  if (url.empty()) {
    Log::Error(object().Path() +
               ": the VideoPlayer has no url; set it to a video path inside the content folder");
    return;
  }
  // Lets Play resume after Pause without a reload that would drop the medium. After a failure both
  // flags are false, so the same url is tried again.
  if ((loading_ || prepared_) && url == loadedUrl_) return;
  loadedUrl_ = url;
  loading_ = true;
  prepared_ = false;
  backend_->Load(url);
  looping_ = isLooping;
  backend_->SetLooping(looping_);
  Changed();
}

void VideoPlayer::Play() {
  Prepare();
  if (!loading_ && !prepared_) return;  // nothing to play
  playing_ = true;
  sentVolume_ = AudioListener::volume();
  backend_->SetVolume(sentVolume_);
  backend_->Play();
  Changed();
}

void VideoPlayer::Pause() {
  playing_ = false;
  backend_->Pause();
  Changed();
}

void VideoPlayer::Stop() {
  playing_ = false;
  backend_->Pause();
  backend_->Seek(0.0);
  Changed();
}

double VideoPlayer::time() const {
  return backend_->position();
}

void VideoPlayer::SetTime(double seconds) {
  // fmin would turn NaN into length(), a jump to the end.
  if (std::isnan(seconds)) return;
  // In a 60-second video, 90 seeks to 60 and -5 to 0. Until the video is prepared length() is 0,
  // so every seek goes to 0.
  backend_->Seek(std::fmax(0.0, std::fmin(seconds, length())));
  Changed();
}

double VideoPlayer::length() const {
  return prepared_ ? backend_->length() : 0.0;
}

void VideoPlayer::OnEnable() {
  // OnDisable pauses without rewinding, so with an unchanged url this carries on from where the
  // video was.
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
  // A hidden lesson must not go on talking.
  if (playing_) Pause();
}

void VideoPlayer::Update(float dt) {
  // The player's sound switch silences a lesson too: its voice is the game's sound.
  if (AudioListener::volume() != sentVolume_) {
    sentVolume_ = AudioListener::volume();
    backend_->SetVolume(sentVolume_);
    Changed();
  }
  if (isLooping != looping_) {
    looping_ = isLooping;
    backend_->SetLooping(looping_);
    Changed();
  }
  // Advancing first lets events raised by this step be handled in the same frame.
  backend_->Advance(dt);
  for (const MediaEvent event : backend_->TakeEvents()) {
    // A listener may have destroyed the player; a destroyed player says nothing more.
    if (object().isDestroying()) return;
    switch (event) {
      case MediaEvent::kPrepared:
        // The flags are set before the listeners run, so they already see a prepared player and
        // its real length.
        loading_ = false;
        prepared_ = true;
        prepareCompleted.Invoke(*this);
        break;
      case MediaEvent::kEnded:
        // A looping video goes on from the start, so the end alone does not mean it stopped.
        playing_ = backend_->playing();
        Changed();
        loopPointReached.Invoke(*this);
        break;
      case MediaEvent::kFailed:
        loading_ = false;
        prepared_ = false;
        playing_ = false;
        Changed();
        // Names loadedUrl_, because url may have been changed since the load began.
        Log::Error(object().Path() + ": the VideoPlayer cannot play '" + loadedUrl_ +
                   "'; check that the file is in the content folder and is an MP4 or WebM video");
        break;
    }
  }
}

}  // namespace larivex
