// The player's one switch for the game's sound, the effects and the voices alike: on until the
// player turns it off, and kept on the device, so the next day and the next visit are as quiet
// as the player left them. Its button shows a speaker, struck through while the sound is off,
// and tells a screen reader what a tap on it does.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Text.h"
#include "systems/day/DayEvents.h"

namespace larivex {

class SoundSwitch : public Component {
  LARIVEX_COMPONENT(SoundSwitch)

 public:
  std::string mutedKey = "SOUND_MUTED";  // the preference: 1 while the sound is off
  // Heard when the new day clears the preferences, so the switch is written again; empty: the
  // sound is on again from then.
  Ref<DayEvents> events;
  Ref<Text> buttonText;                    // the button's face
  Ref<Accessible> buttonName;              // what a screen reader says for the button
  std::string onLabel = "🔊";               // the face while the sound is on
  std::string offLabel = "🔇";              // the face while the sound is off
  std::string onName = "Matikan suara";    // said while the sound is on: what a tap does
  std::string offName = "Nyalakan suara";  // said while the sound is off

  // Off when on, on when off; kept on the device at once.
  void Toggle();
  bool muted() const { return muted_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Apply();
  void Remember();

  bool muted_ = false;
};

}  // namespace larivex
