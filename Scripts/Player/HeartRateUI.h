// The student's simulated heart rate: it rises with movement, high blood sugar and low
// stamina, eases toward that target, and shows as a beating, colour-coded heart and a number.
#pragma once

#include "Scripts/Player/PlayerVitals.h"
#include "platform/character/CharacterBody.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Colour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace larivex {

class HeartRateUI : public Component {
  LARIVEX_COMPONENT(HeartRateUI)

 public:
  Ref<PlayerVitals> player;                    // whose vitals are read
  Ref<Image> heartIcon;                        // the beating heart: scale and colour
  Ref<Text> heartRateText;                     // "72 bpm"
  Ref<ThirdPersonController> controller;       // move speed and velocity
  Colour normalColor{1.0f, 1.0f, 1.0f, 1.0f};  // below 85 bpm
  Colour warningColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};  // 85 to below 105 bpm
  Colour dangerColor{1.0f, 0.0f, 0.0f, 1.0f};                  // from 105 bpm

  float bpm() const { return currentBPM; }

 protected:
  void Update(float dt) override;

 private:
  void UpdateHeartRate(float dt);
  void UpdatePulse(float dt);
  void UpdateText();
  float Speed();

  float currentBPM = 72.0f;  // shown, eased toward the target
  float targetBPM = 72.0f;
  float pulseTimer = 0.0f;  // radians, grows without wrapping
  Ref<CharacterBody> body_;
  NumbersShown shownBPM_;
};

}  // namespace larivex
