#include "systems/sound/SoundSwitch.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/media/AudioListener.h"
#include "platform/store/PreferenceStore.h"

namespace larivex {

const ComponentType& SoundSwitch::StaticType() {
  static const ComponentType type =
      Describe<SoundSwitch>("SoundSwitch")
          .Field("mutedKey", &SoundSwitch::mutedKey)
          .Field("events", &SoundSwitch::events)
          .Field("onLabel", &SoundSwitch::onLabel)
          .Field("offLabel", &SoundSwitch::offLabel)
          .Field("onName", &SoundSwitch::onName)
          .Field("offName", &SoundSwitch::offName)
          .ReadOnly("muted", &SoundSwitch::muted, "press the sound button (Toggle)")
          .Operation("Toggle", &SoundSwitch::Toggle);
  return type;
}

void SoundSwitch::Start() {
  // Anything but 1 (none saved, a damaged file) is sound on: the game is never silent by mistake.
  muted_ = PreferenceStore::Current().GetInt(mutedKey, 0) == 1;
  if (events) events->OnPreferencesCleared.Subscribe(*this, [this] { Remember(); });
  Apply();
}

void SoundSwitch::Toggle() {
  muted_ = !muted_;
  Remember();
  Apply();
}

void SoundSwitch::Remember() {
  PreferenceStore::Current().SetInt(mutedKey, muted_ ? 1 : 0);
}

void SoundSwitch::Apply() {
  AudioListener::SetVolume(muted_ ? 0.0f : 1.0f);
  if (buttonText) buttonText->SetText(muted_ ? offLabel : onLabel);
  if (buttonName) {
    buttonName->label = muted_ ? offName : onName;
    buttonName->object().MarkChanged(
        kChangeWidget);  // a page mirrors a field written only when told
  }
}

void SoundSwitch::OnDestroy() {
  // A scene without the switch is heard.
  AudioListener::SetVolume(1.0f);
}

}  // namespace larivex
