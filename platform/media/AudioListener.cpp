/*
 * Keeps one listener volume that AudioSource and VideoPlayer poll in Update, so a change reaches
 * playing media.
 */
#include "platform/media/AudioListener.h"

#include <cmath>

namespace larivex {

namespace {

float listenerVolume = 1.0f;

}  // namespace

float AudioListener::volume() {
  return listenerVolume;
}

void AudioListener::SetVolume(float volume) {
  // fmin and fmax ignore a NaN operand, so without the test NaN would become 1, full volume.
  listenerVolume = std::isnan(volume) ? 0.0f : std::fmax(0.0f, std::fmin(volume, 1.0f));
}

}  // namespace larivex
