/*
 * Plays one clip through a MediaBackend the component owns. Calls such as Play and Stop act on the
 * back end at once, while what happens there comes back as events that Update takes. Volume is
 * polled: Update compares the heard volume with sentVolume_ and forwards it only when it differs,
 * so writing the public field is enough.
 */
#include "platform/media/AudioSource.h"

#include <cmath>
#include <utility>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/media/AudioListener.h"

namespace larivex {

const ComponentType& AudioSource::StaticType() {
  static const ComponentType type =
      Describe<AudioSource>("AudioSource")
          .Property<std::string>("clip", &AudioSource::clip, &AudioSource::SetClip)
          .Field("volume", &AudioSource::volume)
          .ReadOnly("playing", &AudioSource::isPlaying, "call Play or Stop")
          .Operation("SetClip", &AudioSource::SetClip)
          .Operation("Play", &AudioSource::Play)
          .Operation("Stop", &AudioSource::Stop);
  return type;
}

AudioSource::AudioSource() : backend_(MediaBackend::Make(MediaKind::kAudio)) {}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      volume(other.volume),
      backend_(MediaBackend::Make(MediaKind::kAudio)),
      clip_(other.clip_) {
  // Not attached yet: nothing to stop and no back end to tell of the change.
  backend_->Load(clip_);
}

AudioSource::~AudioSource() = default;

void AudioSource::Changed() {
  object().MarkChanged(kChangeWidget);
}

float AudioSource::HeardVolume() const {
  if (std::isnan(volume)) return 0.0f;
  // A volume of 1.5 with the listener at 0.5 is heard at 1 * 0.5 = 0.5.
  return std::fmax(0.0f, std::fmin(volume, 1.0f)) * AudioListener::volume();
}

void AudioSource::SetClip(std::string clip) {
  // Stopping comes before the comparison, so setting the same clip again still stops and rewinds
  // it, but does not reload it.
  Stop();
  if (clip == clip_) return;
  clip_ = std::move(clip);
  backend_->Load(clip_);
  Changed();
}

void AudioSource::Play() {
  if (clip_.empty()) return;
  playing_ = true;
  sentVolume_ = HeardVolume();
  backend_->SetVolume(sentVolume_);
  backend_->Seek(0.0);
  backend_->Play();
  Changed();
}

void AudioSource::Stop() {
  // The position counts too: a clip that has ended is no longer playing but may still need
  // rewinding.
  if (!playing_ && backend_->position() == 0.0) return;
  playing_ = false;
  backend_->Pause();
  backend_->Seek(0.0);
  Changed();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Update(float dt) {
  if (HeardVolume() != sentVolume_) {
    sentVolume_ = HeardVolume();
    backend_->SetVolume(sentVolume_);
    Changed();
  }
  backend_->Advance(dt);
  for (const MediaEvent event : backend_->TakeEvents()) {
    switch (event) {
      case MediaEvent::kPrepared:
        break;  // a clip asked to play starts by itself
      case MediaEvent::kEnded:
        // Asked of the back end, since a Play call made before this event was taken may have
        // started the clip again.
        playing_ = backend_->playing();
        Changed();
        break;
      case MediaEvent::kFailed:
        playing_ = false;
        Changed();
        Log::Error(object().Path() + ": the AudioSource cannot play '" + clip_ +
                   "'; check that the file is in the content folder and is an M4A (AAC), MP3, OGG "
                   "or WAV clip");
        break;
    }
  }
}

}  // namespace larivex
