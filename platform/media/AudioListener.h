// How loud the game is as a whole, over each sound's own volume: every AudioSource is heard at
// its volume times this one, those already playing too, so one switch (the player's mute)
// silences every voice and effect at once. Videos keep their own controls.
#pragma once

namespace larivex {

class AudioListener {
 public:
  // 0 (silent) .. 1 (full); 1 until set.
  static float volume();
  // Kept within 0..1; NaN as silent.
  static void SetVolume(float volume);
};

}  // namespace larivex
