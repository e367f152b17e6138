/*
 * Assembles the pulse panel under the canvas: one HeartRateUI is handed the vitals, the movement
 * controller and the two elements it works with, the icon and the number, and is returned to the
 * caller once the number has its status line.
 */
#include "scenes/main/HeartRate.h"

#include <string>

#include "Scripts/Player/HeartRateUI.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Image.h"
#include "scenes/main/UiKit.h"
#include "scenes/main/VitalsPanel.h"

namespace larivex {

HeartRateUI& BuildHeartRate(Object& canvas, PlayerVitals& vitals, ThirdPersonController& controller,
                            const std::string& meaning) {
  Object& heartObject = MakePanel(canvas, "HeartRate", "heart-rate");
  HeartRateUI& heart = heartObject.AddComponent<HeartRateUI>();
  heart.player = &vitals;
  heart.controller = &controller;
  Object& icon = heartObject.CreateChild("HeartIcon");
  icon.SetStyleClass("heart-icon");
  heart.heartIcon = &icon.AddComponent<Image>();
  heart.heartRateText = &Label(heartObject, "HeartRateText", "72 bpm", "heart-rate-text");
  // A tap on the number tells what it means, on a status line under it.
  Text& line = Label(heartObject, "Meaning", "", "heart-rate-meaning");
  // The line starts out empty; being live, it lets a screen reader speak words that appear in it
  // later.
  line.object().AddComponent<Accessible>().live = true;
  TellsMeaning(*heart.heartRateText, meaning).line = &line;
  return heart;
}

}  // namespace larivex
