#include "scenes/main/HUD.h"

#include "Scripts/PlayerHUD.h"
#include "platform/text/Format.h"
#include "scenes/main/UiKit.h"

namespace larivex {

void BuildHUD(Object& canvas, const MainSceneContent& content, DayPoints& points) {
  Object& hudObject = MakePanel(canvas, "HUD", "hud");
  PlayerHUD& hud = hudObject.AddComponent<PlayerHUD>();
  // A long name ends in an ellipsis on the page; the element keeps the whole text.
  hud.nameText = &Label(hudObject, "NameText", "Nama: -", "hud-name");
  hud.calorieText = &Label(hudObject, "CalorieText", "Kalori: 0 kcal");
  hud.timeFormat = content.timeLeftText;
  hud.timeText = &Label(hudObject, "TimeText", Format(content.timeLeftText, 0, 0));
  points.text = content.pointsText;
  points.pointsText = &Label(hudObject, "PointsText", Format(content.pointsText, points.points()));
}

}  // namespace larivex
