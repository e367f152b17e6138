#include "scenes/main/HUD.h"

#include "Scripts/PlayerHUD.h"
#include "scenes/main/UiKit.h"

namespace larivex {

void BuildHUD(Object& canvas) {
  Object& hudObject = MakePanel(canvas, "HUD", "hud");
  PlayerHUD& hud = hudObject.AddComponent<PlayerHUD>();
  hud.nameText = &Label(hudObject, "NameText", "Nama: -");
  hud.calorieText = &Label(hudObject, "CalorieText", "Kalori: 0 kcal");
  hud.timeText = &Label(hudObject, "TimeText", "Waktu: 00:00");
}

}  // namespace larivex
