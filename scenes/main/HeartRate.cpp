#include "scenes/main/HeartRate.h"

#include "platform/ui/Image.h"
#include "scenes/main/UiKit.h"

namespace larivex {

HeartRateUI& BuildHeartRate(Object& canvas, PlayerVitals& vitals,
                            ThirdPersonController& controller) {
  Object& heartObject = MakePanel(canvas, "HeartRate", "heart-rate");
  HeartRateUI& heart = heartObject.AddComponent<HeartRateUI>();
  heart.player = &vitals;
  heart.controller = &controller;
  Object& icon = heartObject.CreateChild("HeartIcon");
  icon.SetStyleClass("heart-icon");
  heart.heartIcon = &icon.AddComponent<Image>();
  heart.heartRateText = &Label(heartObject, "HeartRateText", "72 bpm", "heart-rate-text");
  return heart;
}

}  // namespace larivex
