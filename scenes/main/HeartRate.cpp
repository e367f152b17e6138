#include "scenes/main/HeartRate.h"

#include "Scripts/Player/HeartRateUI.h"
#include "platform/ui/Image.h"
#include "scenes/main/UiKit.h"

namespace larivex {

void BuildHeartRate(Object& canvas, PlayerVitals& vitals, ThirdPersonController& controller) {
  Object& heartObject = canvas.CreateChild("HeartRate");
  HeartRateUI& heart = heartObject.AddComponent<HeartRateUI>();
  heart.player = &vitals;
  heart.controller = &controller;
  heart.heartIcon = &heartObject.CreateChild("HeartIcon").AddComponent<Image>();
  heart.heartRateText = &Label(heartObject, "HeartRateText", "72 bpm");
}

}  // namespace larivex
